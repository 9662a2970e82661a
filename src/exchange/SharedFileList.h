#pragma once

#include "FileListEntry.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// Reading the web service's shared-file list ("/filelistxml.php") and comparing versions.
// Pure functions, no state.

// What one list reply held: the entries in list order, and the XML error that stopped the
// reading (empty when the whole text was read). Entries read before an error are kept.
struct SharedFileList
{
    QVector<FileListEntry> entries;
    bool hasError = false;
    QString errorText;
};

// Reads the reply body, taken as UTF-8 text. The service's list has its own habits, kept here:
// the token after a "Category" start tag is skipped (a "File" written straight after it is
// lost); a "Type" attribute sets the category of the "File" elements that follow it as well;
// an unknown category name keeps the category before it; names compare case-sensitively.
SharedFileList ReadSharedFileList(const QByteArray& body);

// A version text as the comparison reads it: trimmed, a decimal whole number that fits an
// int, anything else 0.
int SharedFileVersionNumber(const QString& text);

// The comparison state of a local copy with `localVersion` against `serverVersion`:
// 3 equal, 2 the local one is older, 4 the local one is newer.
quint8 CompareSharedFileVersions(const QString& serverVersion, const QString& localVersion);

// Whether a listed local name may be used as a file name in a category folder: not empty,
// not "." or "..", no "/", "\" or NUL. Server names never lead out of the work folder.
bool IsPlainSharedFileName(const QString& name);
