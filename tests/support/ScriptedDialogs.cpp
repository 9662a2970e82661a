#include "ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs()
{
    UserDialogs::Install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    UserDialogs::Install(nullptr);
}

void ScriptedDialogs::RunWhileOpen()
{
    if (!whileOpen)
        return;
    const std::function<void()> action = std::move(whileOpen);
    whileOpen = nullptr;
    action();
}

QString ScriptedDialogs::GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                         const QString& filter, QString*, QFileDialog::Options)
{
    Call call;
    call.kind = "file";
    call.parent = parent;
    call.caption = caption;
    call.dir = dir;
    call.filter = filter;
    calls << call;
    RunWhileOpen();
    return files.isEmpty() ? QString() : files.dequeue();
}

QFont ScriptedDialogs::GetFont(bool* ok, const QFont& initial, QWidget* parent, const QString& title,
                               QFontDialog::FontDialogOptions)
{
    Call call;
    call.kind = "font";
    call.parent = parent;
    call.caption = title;
    call.initialFont = initial;
    calls << call;
    RunWhileOpen();
    const std::optional<QFont> answer = fonts.isEmpty() ? std::nullopt : fonts.dequeue();
    if (ok)
        *ok = answer.has_value();
    return answer.value_or(initial);
}

QColor ScriptedDialogs::GetColor(const QColor& initial, QWidget* parent, const QString& title,
                                 QColorDialog::ColorDialogOptions)
{
    Call call;
    call.kind = "color";
    call.parent = parent;
    call.caption = title;
    call.initialColor = initial;
    calls << call;
    RunWhileOpen();
    return colors.isEmpty() ? QColor() : colors.dequeue();
}
