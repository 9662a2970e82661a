/*
 * Defines the EbuLa log category, enabled from info level by default.
 */
#include "EbulaLogging.h"

Q_LOGGING_CATEGORY(ebulaDebug, "lokarion.ebula", QtInfoMsg)
