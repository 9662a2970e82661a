/*
 * Installs an answerer that records each question and returns the next queued path, uninstalled on
 * destruction.
 */
#include "FileDialogAnswers.h"

FileDialogAnswers::FileDialogAnswers()
{
    FileDialogs::SetAnswerer([this](const FileDialogs::Question& question) {
        questions.append(question);
        return answers.isEmpty() ? QString() : answers.dequeue();
    });
}

FileDialogAnswers::~FileDialogAnswers() { FileDialogs::SetAnswerer({}); }
