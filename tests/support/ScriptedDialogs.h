#pragma once

#include "UserDialogs.h"

#include <QList>
#include <QPointer>
#include <QQueue>
#include <functional>
#include <optional>

// Answers the font and colour dialogs (ScriptedFileDialogs answers file questions) from a script while it exists, and records every
// call. A call with no answer left is cancelled. One at a time.
class ScriptedDialogs : public UserDialogs
{
public:
    struct Call
    {
        QString kind; // "font" or "color"
        QPointer<QWidget> parent;
        QString caption; // the title of a font or colour dialog
        QString filter;
        QFont initialFont;
        QColor initialColor;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next font dialog chooses `font`, or is cancelled without one.
    void AnswerFont(const std::optional<QFont>& font) { fonts.enqueue(font); }
    // The next colour dialog chooses `color`; an invalid colour cancels it.
    void AnswerColor(const QColor& color) { colors.enqueue(color); }
    // Runs while the next dialog is open, as if it happened behind the modal dialog.
    void WhileOpen(std::function<void()> action) { whileOpen = std::move(action); }

    QList<Call> Calls() const { return calls; }
    Call Last() const { return calls.isEmpty() ? Call() : calls.last(); }

    QFont GetFont(bool* ok, const QFont& initial, QWidget* parent, const QString& title,
                  QFontDialog::FontDialogOptions options) override;
    QColor GetColor(const QColor& initial, QWidget* parent, const QString& title,
                    QColorDialog::ColorDialogOptions options) override;

private:
    void RunWhileOpen();

    QQueue<std::optional<QFont>> fonts;
    QQueue<QColor> colors;
    std::function<void()> whileOpen;
    QList<Call> calls;
};
