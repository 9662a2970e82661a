#pragma once

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers modal dialogs and message boxes while a test runs code that opens them: every
// few milliseconds it looks for an active modal widget, records a message box's title and
// text, and closes it (a message box by its default or first button, any other dialog by
// reject()). Stops when destroyed.
class ModalBoxAnswerer : public QObject
{
    Q_OBJECT
public:
    explicit ModalBoxAnswerer(QObject* parent = nullptr);

    // Message boxes that offer `button` are answered with it (Yes or No of a question).
    void SetPreferredButton(QMessageBox::StandardButton button) { preferred = button; }

    // "title|text" of every box answered, in order.
    QStringList Answered() const { return answered; }
    void Clear() { answered.clear(); }

private:
    void Poll();

    QTimer timer;
    QStringList answered;
    QMessageBox::StandardButton preferred = QMessageBox::NoButton;
};
