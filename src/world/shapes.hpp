// The collision shapes every moving thing of the world carries: probe
// circles for the terrain, boxes for touching each other.
#pragma once

struct ProbeCircle {
    double x, y;
    double radius;
};

// Strict overlap of two boxes given as (left, top, right, bottom).
inline bool BoxesOverlap(double l1, double t1, double r1, double b1,
                         double l2, double t2, double r2, double b2) {
    return r1 > l2 && b1 > t2 && r2 > l1 && b2 > t1;
}
