#include "UserHashReport.h"

#include <QMessageBox>
#include <QPointer>

namespace {
const char* const boxName = "hashNotKeptBox";
const char* const title = "Einstellungen";

QString ForThisRunOnly()
{
    return QString::fromUtf8("\n\nEr gilt nur bis Lokarion beendet wird; bitte beim nächsten Start "
                             "in den Einstellungen erneut eingeben.");
}

QString Duration(int ms)
{
    const int seconds = (ms + 999) / 1000;
    if (seconds >= 60 && seconds % 60 == 0)
        return seconds == 60 ? QString::fromUtf8("eine Minute") : QString::fromUtf8("%1 Minuten").arg(seconds / 60);
    return seconds == 1 ? QString::fromUtf8("eine Sekunde") : QString::fromUtf8("%1 Sekunden").arg(seconds);
}

QMessageBox* MakeBox(const QString& text, QWidget* window)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, window);
    box->setObjectName(boxName);
    return box;
}
}

QString UserHashReport::NotReachedText()
{
    return QString::fromUtf8("Der User-Hash konnte nicht im Schlüsselbund des Systems gespeichert werden "
                             "(kein Schlüsselbund erreichbar).")
           + ForThisRunOnly();
}

QString UserHashReport::AnsweredText(PendingCredentialWrite::Outcome outcome, int answerLimitMs)
{
    switch (outcome) {
    case PendingCredentialWrite::Outcome::Stored:
        return QString();
    case PendingCredentialWrite::Outcome::Refused:
        return QString::fromUtf8("Der User-Hash wurde nicht im Schlüsselbund des Systems gespeichert: "
                                 "die Abfrage des Schlüsselbunds wurde abgelehnt.")
               + ForThisRunOnly();
    case PendingCredentialWrite::Outcome::Failed:
        return QString::fromUtf8("Der User-Hash konnte nicht im Schlüsselbund des Systems gespeichert werden "
                                 "(der Schlüsselbund meldet einen Fehler).")
               + ForThisRunOnly();
    case PendingCredentialWrite::Outcome::NoAnswer:
        // It may still answer and keep the hash: only what is known is said.
        return QString::fromUtf8("Der Schlüsselbund des Systems hat %1 lang nicht geantwortet; ob er den "
                                 "User-Hash gespeichert hat, ist nicht bekannt.\n\n"
                                 "Der User-Hash gilt bis Lokarion beendet wird; fehlt er beim nächsten Start, "
                                 "bitte in den Einstellungen erneut eingeben.")
            .arg(Duration(answerLimitMs));
    }
    return QString();
}

void UserHashReport::SayNotReached(QWidget* window)
{
    QMessageBox* box = MakeBox(NotReachedText(), window);
    box->exec();
    delete box;
}

void UserHashReport::SayWhenAnswered(PendingCredentialWrite* write, QWidget* window)
{
    const QPointer<QWidget> over(window);
    const int limit = write->AnswerLimitMs();
    QObject::connect(write, &PendingCredentialWrite::finished, write, [over, limit](PendingCredentialWrite::Outcome outcome) {
        const QString text = AnsweredText(outcome, limit);
        if (text.isEmpty())
            return;
        // Opened, not run: the answer may come at any time, and nothing waits for the box.
        QMessageBox* box = MakeBox(text, over);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
}
