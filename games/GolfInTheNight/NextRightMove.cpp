// The bat drawn to the middle of the question's right window and let go.

#include <cmath>

#include "games/GolfInTheNight/GolfInTheNight.h"

namespace Games::cap6game4 {
namespace {

// The middle of the longest run of whole degrees whose release lands right, or -1.
float rightAngle(int questionType, int wording) {
    int bestStart = -1, bestLength = 0;
    // Twice round, so that a window across 0 degrees is one run.
    for (int start = -1, a = 0; a < 720; ++a) {
        const bool right =
            judgeAngle(questionType, wording, static_cast<float>(a % 360)) == Landing::Right;
        if (right && start < 0) start = a;
        if ((!right || a == 719) && start >= 0) {
            const int length = a - start;
            if (length > bestLength && length < 360) bestStart = start, bestLength = length;
            start = -1;
        }
    }
    if (bestStart < 0) return -1;
    return std::fmod(static_cast<float>(bestStart) + static_cast<float>(bestLength - 1) / 2, 360);
}

}  // namespace

void GolfInTheNight::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (!canRotate || !canClick || !baseballBat) return;
    const float angle = rightAngle(cercType, wordingIndex());
    if (angle < 0) return;
    const float radians = angle * eng::DEG_TO_RAD;
    const eng::Vec3 pivot = baseballBat->transform().position();
    move.drag(*baseballBat)
        .through(pivot + eng::Vec3(std::cos(radians), std::sin(radians), 0) * 3.0f);
}

}  // namespace Games::cap6game4
