#pragma once
// Turns distances into durations at one speed: a reference distance and the time it
// takes. Callers make one per speed (say 1 unit in 2 seconds) and ask it for each move.

#include "engine/core/math.h"

namespace TavroUtils::Visual {

class TimeCalculator {
public:
    TimeCalculator(eng::Vec3 refPoint1, eng::Vec3 refPoint2, float time)
        : _distance((refPoint2 - refPoint1).length()), _time(time) {}
    TimeCalculator(float distance, float time) : _distance(distance), _time(time) {}

    float Distance() const { return _distance; }
    float Time() const { return _time; }

    float calcTime(eng::Vec3 point1, eng::Vec3 point2) const {
        return (point2 - point1).length() * _time / _distance;
    }
    float calcTime(float newDistance) const { return _time * newDistance / _distance; }

private:
    float _distance;
    float _time;
};

}  // namespace TavroUtils::Visual
