#pragma once

#include <QString>
#include <QStringList>

// xdotool, which plays the user's keys and clicks on a desktop's own dialogs (a keyring's
// prompts) on the test's display.
class Xdotool
{
public:
    // Runs xdotool with `arguments` while events go on (the keyring is asked only from the event
    // loop); its output, trimmed.
    static QString Run(const QStringList& arguments);
    // The first visible window of the X class `windowClass` once it shows, focused; empty when
    // none showed.
    static QString FocusedWindow(const QString& windowClass);
    // Types `password` into the focused dialog's two password fields (new, and again) and
    // confirms, as a user choosing a keyring's password does.
    static void ChoosePassword(const QString& password);
};
