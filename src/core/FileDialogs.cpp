#include "FileDialogs.h"

#include <QFileDialog>

namespace {
FileDialogs::Answerer& InstalledAnswerer()
{
    static FileDialogs::Answerer answerer;
    return answerer;
}
}

QString FileDialogs::GetOpenFileName(QWidget* parent, const QString& caption, const QString& start,
                                     const QString& filter)
{
    return Ask(parent, {Kind::OpenFile, caption, start, filter});
}

QString FileDialogs::GetSaveFileName(QWidget* parent, const QString& caption, const QString& start,
                                     const QString& filter)
{
    return Ask(parent, {Kind::SaveFile, caption, start, filter});
}

void FileDialogs::SetAnswerer(Answerer answerer) { InstalledAnswerer() = std::move(answerer); }

QString FileDialogs::Ask(QWidget* parent, const Question& question)
{
    if (InstalledAnswerer())
        return InstalledAnswerer()(question);
    switch (question.kind) {
    case Kind::OpenFile:
        return QFileDialog::getOpenFileName(parent, question.caption, question.start, question.filter);
    case Kind::SaveFile:
        return QFileDialog::getSaveFileName(parent, question.caption, question.start, question.filter);
    }
    return QString();
}
