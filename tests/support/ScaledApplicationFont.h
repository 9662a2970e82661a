#pragma once

#include <QFont>

// Scales the application's font by `factor` for the life of this object and puts the
// original back: the stand-in for a larger screen scale in windows whose fonts do not follow
// the screen's DPI ratio.
class ScaledApplicationFont
{
public:
    explicit ScaledApplicationFont(double factor);
    ~ScaledApplicationFont();
    ScaledApplicationFont(const ScaledApplicationFont&) = delete;
    ScaledApplicationFont& operator=(const ScaledApplicationFont&) = delete;

private:
    QFont original;
};
