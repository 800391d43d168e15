// A set is four taps: a left fact, the left robot half with its product, the right fact
// with the same product and the right half with it. The move is what is left of the set
// under way (from what is selected), or a whole set for the first open left fact.

#include "games/ZentoraMath/ZentoraMath.h"

namespace Games::cap2game1 {

void ZentoraMath::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (!canClick) return;
    auto open = [this](const std::vector<eng::Ref<eng::Object>>& items, int i) {
        const auto k = static_cast<std::size_t>(i);
        return k < items.size() && items[k] && !blocked(*items[k]);
    };
    // The first open item whose number is p.
    auto find = [&](const std::vector<eng::Ref<eng::Object>>& items,
                    const std::vector<Displays>& numbers, int (*value)(const Displays&), int p) {
        for (std::size_t i = 0; i < items.size() && i < numbers.size(); ++i)
            if (open(items, static_cast<int>(i)) && value(numbers[i]) == p)
                return static_cast<int>(i);
        return -1;
    };
    auto product = [](const std::vector<Displays>& facts, int i) {
        return productOf(facts[static_cast<std::size_t>(i)]);
    };
    auto half = [](const std::vector<Displays>& halves, int i) {
        return valueOf(halves[static_cast<std::size_t>(i)]);
    };

    int p = -1;
    if (leftNumberClickIndex != -1)
        p = product(leftNumbers, leftNumberClickIndex);
    else if (rightNumberClickIndex != -1)
        p = product(rightNumbers, rightNumberClickIndex);
    else if (leftBgClickIndex != -1)
        p = half(robotLeftNumbers, leftBgClickIndex);
    else if (rightBgClickIndex != -1)
        p = half(robotRightNumbers, rightBgClickIndex);
    else
        for (std::size_t i = 0; i < leftNumbersParents.size() && p < 0; ++i)
            if (open(leftNumbersParents, static_cast<int>(i)))
                p = product(leftNumbers, static_cast<int>(i));
    if (p < 0) return;

    auto step = [&](bool can, int selected, const std::vector<eng::Ref<eng::Object>>& items,
                    const std::vector<Displays>& numbers, int (*value)(const Displays&)) {
        if (!can || selected != -1) return;
        const int i = find(items, numbers, value, p);
        if (i >= 0) move.tap(items[static_cast<std::size_t>(i)]);
    };
    step(canLeftNumberClick, leftNumberClickIndex, leftNumbersParents, leftNumbers, &productOf);
    step(canLeftBgClick, leftBgClickIndex, leftBgs, robotLeftNumbers, &valueOf);
    step(canRightNumberClick, rightNumberClickIndex, rightNumbersParents, rightNumbers, &productOf);
    step(canRightBgClick, rightBgClickIndex, rightBgs, robotRightNumbers, &valueOf);
}

}  // namespace Games::cap2game1
