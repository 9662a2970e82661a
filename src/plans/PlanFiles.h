#pragma once

#include "RoadMap.h"
#include "TrainTimeTable.h"

#include <QByteArray>
#include <QString>

// Road-map (".sfp") and timetable (".tfp") files: UTF-8 text, header lines "Key=value", entry
// lines of fields separated by ";". Plans travel between users, so every machine reads and
// writes them alike: numbers always with "." whatever the locale, lines always ended by CR LF.
// No state is kept between calls.

// Reads the road map at `path` into `map` (reset first, FilePath set to `path`). False only when
// the file cannot be opened; `map` is then left as it was.
bool ReadRoadMap(const QString& path, RoadMap& map);

// Reads the timetable at `path` into `table` (reset first, FilePath set to `path`); with
// `headerOnly` the entry lines are skipped. False when the file cannot be opened (`table` left
// as it was) or when its "FileType=" holds another value than 0 or 2: reading stops at that
// line, and `table` keeps what was read up to it.
bool ReadTimeTable(const QString& path, TrainTimeTable& table, bool headerOnly);

// Sets `table.FilePath` to `path` and the header fields the file names; everything else keeps its
// value. Takes any "FileType=". False only when the file cannot be opened.
bool ReadTimeTableHeader(const QString& path, TrainTimeTable& table);

// Replace the file at `path` as one step. When that fails (open, write or the final replace) a
// critical box "Can not save file" says why, the old file stays as it was, and the result is
// false. The record is not changed: renumbered rows and carried speeds exist only in the file.
bool WriteRoadMap(const QString& path, const RoadMap& map);
bool WriteTimeTable(const QString& path, const TrainTimeTable& table);

// The whole file at `path`, for callers that parse the same bytes more than one way; false
// when it cannot be opened, with the system's reason in `errorText` (when given).
bool ReadPlanFileBytes(const QString& path, QByteArray& bytes, QString* errorText = nullptr);

// Whether the bytes hold at least one header line of either format. Every plan written has its
// header; random bytes or an empty file have none, though stray ";" may make entries of them.
bool HoldsPlanHeader(const QByteArray& bytes);

// "<br>" (exactly so) to line feed and back; carriage returns stay as they are.
QString BrToNewline(const QString& text);
QString NewlineToBr(const QString& text);

// The same on a file's bytes, for the path forms above and for tests, fuzzing and benchmarks.
// `path` only goes into FilePath.
void ReadRoadMapBytes(const QByteArray& bytes, const QString& path, RoadMap& map);
bool ReadTimeTableBytes(const QByteArray& bytes, const QString& path, TrainTimeTable& table, bool headerOnly);
void ReadTimeTableHeaderBytes(const QByteArray& bytes, TrainTimeTable& table);
QByteArray RoadMapBytes(const RoadMap& map);
QByteArray TimeTableBytes(const TrainTimeTable& table);
