#pragma once

#include <QStringRef>

// QStringRef::toFloat's result for any text, a good deal cheaper for the plain decimals the
// bridge sends with every poll tick ("15.5", "-0.25").
float ReadPlainDecimal(const QStringRef& text);
