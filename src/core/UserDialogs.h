#pragma once

#include <QColor>
#include <QColorDialog>
#include <QFileDialog>
#include <QFont>
#include <QFontDialog>
#include <QString>

class QWidget;

// The standard file, font and colour dialogs behind one seam, so that tests can answer them
// without running a modal loop. The program uses Qt's own dialogs; a test installs a double.
// Each call mirrors the Qt function of the same name.
class UserDialogs
{
public:
    virtual ~UserDialogs() = default;

    // The chosen file, or an empty text when cancelled.
    virtual QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter, QString* selectedFilter = nullptr,
                                    QFileDialog::Options options = {});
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
