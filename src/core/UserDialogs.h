#pragma once

#include <QColor>
#include <QColorDialog>
#include <QFont>
#include <QFontDialog>
#include <QString>

class QWidget;

// The standard font and colour dialogs behind one seam (file questions go through FileDialogs), so that tests can answer them
// without running a modal loop. The program uses Qt's own dialogs; a test installs a double.
// Each call mirrors the Qt function of the same name.
class UserDialogs
{
public:
    virtual ~UserDialogs() = default;

    // `ok` tells whether a font was chosen; without one the initial font comes back.
    virtual QFont GetFont(bool* ok, const QFont& initial, QWidget* parent, const QString& title = QString(),
                          QFontDialog::FontDialogOptions options = {});
    // An invalid colour when cancelled.
    virtual QColor GetColor(const QColor& initial, QWidget* parent, const QString& title,
                            QColorDialog::ColorDialogOptions options = {});

    // The dialogs in use: Qt's own unless a test installed others.
    static UserDialogs& Current();
    // Makes `dialogs` (not owned) answer every later call; nullptr returns to Qt's own.
    static void Install(UserDialogs* dialogs);
};
