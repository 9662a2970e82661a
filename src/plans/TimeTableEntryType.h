#pragma once

// The kind of a timetable row (TimeTableEntry::Type). Rows of the kinds Start, Ende and
// Haltestelle are the scheduled stops. A file may hold any other number; it stays as read.
enum TimeTableEntryType : int {
    Leer = 0,         // an ordinary point of the line
    Start = 1,        // the run begins here
    Ende = 2,         // the run ends here
    Haltestelle = 3,  // scheduled stop
    ZugAnhalten = 4,  // the train stops here, not a scheduled stop
    Durchfahrt = 5    // the train passes without stopping
};
