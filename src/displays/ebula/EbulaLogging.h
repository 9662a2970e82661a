#pragma once

#include <QLoggingCategory>

// Diagnostics of the EbuLa display (DPI, font sizes, the plan drawn). Off unless
// "lokarion.ebula.debug=true" is in QT_LOGGING_RULES: a page is drawn up to once a second.
Q_DECLARE_LOGGING_CATEGORY(ebulaDebug)
