#include "games/CalculationDisplay/NumberDisplay.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace Games {

namespace {
// The decimal digits of a number's magnitude, least significant first; an int has at most 10.
struct Digits {
    std::array<int, 10> least{};
    int count = 0;
};

Digits digitsOf(int number) {
    // Widened first: the magnitude of INT_MIN does not fit an int.
    long long rest = std::llabs(static_cast<long long>(number));
    Digits d;
    do {
        d.least[static_cast<std::size_t>(d.count++)] = static_cast<int>(rest % 10);
        rest /= 10;
    } while (rest > 0);
    return d;
}

// The digit in `place` (0 = most significant) of the number padded with zeros to `length`.
int digitAt(const Digits& d, int length, int place) {
    const int fromLeast = length - 1 - place;
    return fromLeast < d.count ? d.least[static_cast<std::size_t>(fromLeast)] : 0;
}
}  // namespace

std::vector<int> NumberDisplay::NumberToElements(int number, int expectedLenght) {
    const Digits d = digitsOf(number);
    const int length = std::max(d.count, expectedLenght);
    std::vector<int> places;
    for (int i = 0; i < length; ++i) places.push_back(digitAt(d, length, i));
    return places;
}

void NumberDisplay::setNumber(int value) {
    _Number = value;
    OldNumber = value;
    draw();
}

void NumberDisplay::update() {
    if (renderers.empty() || numberSprites.empty() || _Number == OldNumber) return;
    OldNumber = _Number;
    draw();
}

// Draws without a list of places: it runs on taps, and a frame should allocate nothing.
void NumberDisplay::draw() {
    const Digits d = digitsOf(_Number);
    const int length = std::max(d.count, static_cast<int>(renderers.size()));
    if (length > static_cast<int>(renderers.size())) {
        eng::log::error("Number is to large for given renderers");
        return;
    }
    bool allZero = true;
    for (int i = 0; i < d.count; ++i)
        allZero = allZero && d.least[static_cast<std::size_t>(i)] == 0;
    // The places drawn: all of them for a zero, else the number's own digits, to the right
    // of the empty leading places or, aligned left, before the empty places at the end.
    const int shown = allZero ? length : d.count;
    const int first = alignLeft || centred ? 0 : length - shown;
    if (centred) centre(length - shown);
    for (int i = 0; i < length; ++i) {
        eng::SpriteRenderer* place = renderers[static_cast<std::size_t>(i)].get();
        if (!place) continue;
        const bool drawn = i >= first && i < first + shown;
        place->setEnabled(drawn);
        if (!drawn) continue;
        const int digit = digitAt(d, shown, i - first);
        if (static_cast<std::size_t>(digit) < numberSprites.size())
            place->setSprite(numberSprites[static_cast<std::size_t>(digit)].get());
    }
}

void NumberDisplay::centre(int unused) {
    eng::Transform& t = transform();
    if (!home_) home_ = t.localPosition();
    float pitch = 0;
    if (renderers.size() > 1 && renderers[0] && renderers[1])
        pitch = renderers[1]->transform().localPosition().x -
                renderers[0]->transform().localPosition().x;
    t.setLocalPosition(*home_ + eng::Vec3(pitch * static_cast<float>(unused) / 2, 0, 0));
}

}  // namespace Games

ENG_COMPONENT(Games::NumberDisplay);
