#pragma once

// The kinds of file the web service shares, numbered as its file list names them
// ("Streckenplan", "Fahrplan", "LocoConfig"). A published file is sent under its number.
enum class SharedFileCategory
{
    RoadMap = 1,
    TimeTable = 2,
    LocoConfig = 3,
};
