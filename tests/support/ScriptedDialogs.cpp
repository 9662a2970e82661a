/*
 * Installed as the user-dialog handler for its lifetime. Each font or colour request is recorded,
 * runs the pending while-open action, and then takes the next queued answer.
 */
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
    // The action is moved out and cleared before it runs, so it runs once even if it opens a
    // dialog itself.
    const std::function<void()> action = std::move(whileOpen);
    whileOpen = nullptr;
    action();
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
    // An empty queue and a queued empty optional both cancel: ok becomes false and the initial
    // font is returned.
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
