/*
 * Checks a plan form before it is saved and warns about the first problem found: a short route or
 * nickname, an unfinished number, or a version that cannot be counted up. It also makes a new UID
 * on request. Check marks the refused field red and leaves clearing the mark to the given reset,
 * such as Reset.
 */
#include "PlanFormCheck.h"

#include "PlanVersion.h"

#include <QLineEdit>
#include <QValidator>
#include <QMessageBox>
#include <QTimer>
#include <QUuid>

bool PlanFormCheck::Check(QWidget* window, QLineEdit* route, QLineEdit* nickname, const std::function<void()>& reset)
{
    QLineEdit* refused = nullptr;
    QString text;
    // The route is checked before the nickname, so only one field is marked at a time. Fewer than
    // two characters, spaces included, is refused.
    if (route->text().size() < 2) {
        refused = route;
        text = "Bitte eine eindeutige Strecke angeben";
    } else if (nickname->text().size() < 2) {
        refused = nickname;
        text = "Bitte dein Nickname angeben";
    }
    if (!refused)
        return true;
    refused->setStyleSheet("background-color:red");
    QMessageBox::warning(window, "Lokarion", text);
    // The warning is modal, so the two seconds start only after it closes. With `window` as the
    // context, the reset is dropped if the window is destroyed first.
    QTimer::singleShot(2000, window, reset);
    return false;
}

bool PlanFormCheck::CheckNumbers(QWidget* window, const QList<QLineEdit*>& fields)
{
    for (QLineEdit* field : fields) {
        // Only what typing leaves behind: a value the file gave is saved as it came.
        QString text = field->text();
        int position = 0;
        // Fields without a validator pass, and so do texts it rates Acceptable or Invalid; only
        // Intermediate stops the save.
        if (!field->validator() || field->validator()->validate(text, position) != QValidator::Intermediate)
            continue;
        QMessageBox box(QMessageBox::Warning, "Lokarion",
                        QString::fromUtf8("„%1“ ist keine ganze Zahl und kann nicht gespeichert werden.\n"
                                          "Bitte die Zahl korrigieren.")
                            .arg(field->text()),
                        QMessageBox::Ok, window);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        field->setFocus();
        field->selectAll();
        // Stops at the first such field, so the list's order decides which field is reported.
        return false;
    }
    return true;
}

QString PlanFormCheck::NextVersion(QWidget* window, QLineEdit* versionField)
{
    const std::optional<QString> next = PlanVersion::Next(versionField->text());
    if (next)
        return *next;
    QMessageBox box(QMessageBox::Warning, "Lokarion",
                    QString::fromUtf8("Die Version %1 ist größer als %2 und kann nicht weitergezählt werden.\n"
                                      "Der Plan wurde nicht gespeichert.")
                        .arg(versionField->text().trimmed())
                        .arg(PlanVersion::Largest),
                    QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    versionField->setFocus();
    // The caller must treat an empty result as the refusal.
    return QString();
}

void PlanFormCheck::Reset(QLineEdit* route, QLineEdit* nickname)
{
    route->setStyleSheet("background-color:white");
    nickname->setStyleSheet("background-color:white");
}

void PlanFormCheck::NewUid(QWidget* window, const QString& title, QLineEdit* field)
{
    // An empty field gets a UID without asking.
    if (!field->text().isEmpty()) {
        const auto answer = QMessageBox::question(
            window, title,
            QObject::tr("Wirklich eine neue UID generieren?\n\n"
                        "Die UID wird benötigt um die Pläne eindeutig zu identifizieren.\n"
                        "Nur mit dieser UID können die Pläne aktuallisiert werden.\n"
                        "Bitte nur eine neue UID generieren, wenn aus einen alten Plan ein komplett "
                        "neuer Plan erstellt werden soll.\n\n"
                        "Der alte Plan wird somit nicht aktuallisiert."),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    field->setText(QUuid::createUuid().toString());
}
