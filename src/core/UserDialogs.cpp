/*
 * Forwards the font and colour questions to Qt's static dialogs. When a test has installed another
 * UserDialogs, Current() hands that one out instead; the installed pointer is file-local and is
 * read again at each call.
 */
#include "UserDialogs.h"

namespace {
UserDialogs* installed = nullptr;
}

QFont UserDialogs::GetFont(bool* ok, const QFont& initial, QWidget* parent, const QString& title,
                           QFontDialog::FontDialogOptions options)
{
    return QFontDialog::getFont(ok, initial, parent, title, options);
}

QColor UserDialogs::GetColor(const QColor& initial, QWidget* parent, const QString& title,
                             QColorDialog::ColorDialogOptions options)
{
    return QColorDialog::getColor(initial, parent, title, options);
}

UserDialogs& UserDialogs::Current()
{
    static UserDialogs real;
    return installed ? *installed : real;
}

void UserDialogs::Install(UserDialogs* dialogs)
{
    installed = dialogs;
}
