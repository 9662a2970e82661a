#pragma once

#include <QString>
#include <functional>

// Where the main window's helpers send their log lines: text and level (0 debug,
// 1 notification, 2 warning, 3 error). The main window passes its Log().
using LogFunction = std::function<void(const QString& text, int level)>;
