#pragma once

#include <QString>
#include <functional>

class QWidget;

// The file questions every window asks (which file to open, where to save). The program asks
// the user through the toolkit's dialogs; a test installs an answerer that is asked instead,
// so that the code around the question runs unchanged without a person at the screen.
class FileDialogs
{
public:
    enum class Kind { OpenFile, SaveFile };

    struct Question
    {
        Kind kind;
        QString caption;
        QString start;    // folder or suggested file the dialog starts at
        QString filter;
    };

    // The chosen path, or an empty text when the user cancelled.
    static QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& start,
                                   const QString& filter);
    static QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& start,
                                   const QString& filter);

    using Answerer = std::function<QString(const Question&)>;
    // Answers every question in place of the dialogs from now on; an empty answerer brings the
    // dialogs back. For tests.
    static void SetAnswerer(Answerer answerer);

private:
    static QString Ask(QWidget* parent, const Question& question);
};
