/*
 * Closes whatever modal widget is active, checked every 20 ms from the constructor's timer. A
 * message box is recorded as title and text and then clicked. Any other dialog is recorded by its
 * title alone and rejected.
 */
#include "ModalBoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

ModalBoxAnswerer::ModalBoxAnswerer(QObject* parent)
    : QObject(parent)
{
    connect(&timer, &QTimer::timeout, this, &ModalBoxAnswerer::Poll);
    timer.start(20);
}

void ModalBoxAnswerer::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        answered << box->windowTitle() + "|" + box->text();
        // A message box is answered with the preferred button if it has one, then its default
        // button, then its first; a box with no buttons is rejected.
        QAbstractButton* button = preferred != QMessageBox::NoButton ? box->button(preferred) : nullptr;
        if (!button)
            button = box->defaultButton();
        if (!button && !box->buttons().isEmpty())
            button = box->buttons().first();
        if (button)
            button->click();
        else
            box->reject();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        answered << dialog->windowTitle() + "|";
        dialog->reject();
    }
}
