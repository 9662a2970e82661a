#include "UserHashReport.h"

#include "KeyringWaitBox.h"

#include <QMessageBox>
#include <QPointer>

namespace {
const char* const boxName = "hashNotKeptBox";
// The receiver of a write's answer that is to be said later: gone, nothing is said later.
const char* const laterName = "hashReportLater";
const char* const title = "Einstellungen";

QString ForThisRunOnly(bool atClose)
{
    if (atClose)
        return QString::fromUtf8("\n\nBitte beim nächsten Start in den Einstellungen erneut eingeben.");
    return QString::fromUtf8("\n\nEr gilt nur bis Lokarion beendet wird; bitte beim nächsten Start "
                             "in den Einstellungen erneut eingeben.");
}

QString Duration(qint64 ms)
{
    const qint64 seconds = (ms + 999) / 1000;
    if (seconds >= 60 && seconds % 60 == 0)
        return seconds == 60 ? QString::fromUtf8("eine Minute") : QString::fromUtf8("%1 Minuten").arg(seconds / 60);
    return seconds == 1 ? QString::fromUtf8("eine Sekunde") : QString::fromUtf8("%1 Sekunden").arg(seconds);
}

QString TimeLeft(int remainingMs)
{
    // Whole minutes from a minute on: the keyring's user needs no more.
    if (remainingMs > 60 * 1000)
        remainingMs = (remainingMs + 59999) / 60000 * 60000;
    return Duration(remainingMs);
}

QMessageBox* MakeBox(const QString& text, QWidget* window)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, window);
    box->setObjectName(boxName);
    return box;
}

void SayNow(const QString& text, QWidget* window)
{
    if (text.isEmpty())
        return;
    QMessageBox* box = MakeBox(text, window);
    box->exec();
    delete box;
}
}

QString UserHashReport::AnsweredText(CredentialCall::Outcome outcome, int answerLimitMs, bool atClose)
{
    using Outcome = CredentialCall::Outcome;
    switch (outcome) {
    case Outcome::Done:
        return QString();
    case Outcome::Refused:
        return QString::fromUtf8("Der User-Hash wurde nicht im Schlüsselbund des Systems gespeichert: "
                                 "die Abfrage des Schlüsselbunds wurde abgelehnt.")
               + ForThisRunOnly(atClose);
    case Outcome::Unreachable:
        return QString::fromUtf8("Der User-Hash konnte nicht im Schlüsselbund des Systems gespeichert werden "
                                 "(kein Schlüsselbund erreichbar).")
               + ForThisRunOnly(atClose);
    case Outcome::NoAnswer:
        // It may still answer and keep the hash: only what is known is said. (At the close the
        // waiting box has said what no answer means.)
        return QString::fromUtf8("Der Schlüsselbund des Systems hat %1 lang nicht geantwortet; ob er den "
                                 "User-Hash gespeichert hat, ist nicht bekannt.\n\nDer User-Hash gilt bis "
                                 "Lokarion beendet wird; fehlt er beim nächsten Start, bitte in den "
                                 "Einstellungen erneut eingeben.")
            .arg(Duration(answerLimitMs));
    case Outcome::Failed:
    case Outcome::NotFound:
    case Outcome::NothingAfterPrompt:
        break;
    }
    return QString::fromUtf8("Der User-Hash konnte nicht im Schlüsselbund des Systems gespeichert werden "
                             "(der Schlüsselbund meldet einen Fehler).")
           + ForThisRunOnly(atClose);
}

QString UserHashReport::WaitingText(int remainingMs, bool promptOpen)
{
    if (promptOpen)
        return QString::fromUtf8("Der Schlüsselbund des Systems fragt noch nach seinem Passwort, um den User-Hash "
                                 "zu speichern. Lokarion wartet auf seine Antwort (höchstens noch %1) und wird "
                                 "danach beendet.\n\nOhne diese Antwort wird der User-Hash nicht gespeichert.")
            .arg(TimeLeft(remainingMs));
    // Nothing says why: it may wait for something, or hang.
    return QString::fromUtf8("Der Schlüsselbund des Systems antwortet noch nicht auf die Bitte, den User-Hash zu "
                             "speichern. Lokarion wartet auf seine Antwort (höchstens noch %1) und wird danach "
                             "beendet.\n\nOhne diese Antwort wird der User-Hash nicht gespeichert.")
        .arg(TimeLeft(remainingMs));
}

QString UserHashReport::AnsweredAtCloseText(CredentialCall::Outcome outcome, int answerLimitMs, int remainingMs)
{
    return AnsweredText(outcome, answerLimitMs, true)
           + QString::fromUtf8("\n\nLokarion wird beendet (höchstens noch %1).").arg(TimeLeft(remainingMs));
}

void UserHashReport::Say(CredentialCall* write, QWidget* now, QWidget* later)
{
    const int limit = write->AnswerLimitMs();
    if (!write->IsOpen()) {
        SayNow(AnsweredText(write->Result(), limit), now);
        return;
    }
    const QPointer<QWidget> over(later);
    auto* receiver = new QObject(write);
    receiver->setObjectName(laterName);
    QObject::connect(write, &CredentialCall::finished, receiver, [over, limit](CredentialCall::Outcome outcome) {
        const QString text = AnsweredText(outcome, limit);
        if (text.isEmpty())
            return;
        // Opened, not run: the answer may come at any time, and nothing waits for the box.
        QMessageBox* box = MakeBox(text, over);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
}

void UserHashReport::WaitBeforeClose(CredentialCall* write, QWidget* window)
{
    // Whatever the keyring answers now is said in the waiting box: a box opened later would
    // keep the program open, or go with it.
    delete write->findChild<QObject*>(laterName);
    KeyringWaitBox box(write, window);
    box.Wait();
}
