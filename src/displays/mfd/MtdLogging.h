#pragma once

#include <QLoggingCategory>

// Diagnostics of the cab display frame and the MTD displays (DPI values, key lists, the
// vigilance line of every tick). Off unless "lokarion.mtd.debug=true" is in QT_LOGGING_RULES:
// some of them would otherwise be printed twice a second for hours.
Q_DECLARE_LOGGING_CATEGORY(mtdDebug)
