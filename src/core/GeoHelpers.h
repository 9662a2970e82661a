#pragma once

// Distance in kilometres between two positions given in degrees (spherical law of cosines
// on a sphere of radius 6378.137 km). Displays, editors and the running distance all rely on
// exactly these figures, since plan rows written by one are matched by another.
// Equal points give 0; a non-finite coordinate gives a non-finite result (never 0, which
// would read as "reached" for a plan row).
float GreatCircleDistance(float lat1, float lon1, float lat2, float lon2);
