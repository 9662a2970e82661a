#include "GeoHelpers.h"

#include <cmath>

namespace {
constexpr double pi = 3.141592653589793;
constexpr double earthRadiusKm = 6378.137;

double ToRadians(double degrees)
{
    return degrees * pi / 180.0;
}
}

float GreatCircleDistance(float lat1, float lon1, float lat2, float lon2)
{
    if (lat1 == lat2 && lon1 == lon2)
        return 0.0f;
    // The difference is taken in single precision on purpose: files written with these
    // distances must come out the same wherever they are computed.
    const float lonDelta = lon2 - lon1;
    const double dLon = ToRadians(lonDelta);
    const double phi1 = ToRadians(lat1);
    const double phi2 = ToRadians(lat2);
    double c = std::cos(dLon) * (std::cos(phi2) * std::cos(phi1)) + std::sin(phi2) * std::sin(phi1);
    // Rounding pushes c just past 1 for points a few centimetres apart and just past -1 for
    // near-antipodal points; acos is undefined outside [-1, 1]. NaN passes both tests.
    if (c > 1.0)
        return 0.0f;
    if (c < -1.0)
        c = -1.0;
    return static_cast<float>(std::acos(c) * earthRadiusKm);
}
