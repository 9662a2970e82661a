/*
 * Defines the category; QtInfoMsg keeps its debug messages off by default.
 */
#include "MtdLogging.h"

Q_LOGGING_CATEGORY(mtdDebug, "lokarion.mtd", QtInfoMsg)
