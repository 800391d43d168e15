#include "games/CalculationDisplay/NumberDisplay.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace Games {

std::vector<int> NumberDisplay::NumberToElements(int number, int expectedLenght) {
    // Widened first: the magnitude of INT_MIN does not fit an int.
    long long rest = std::llabs(static_cast<long long>(number));
    std::vector<int> places;
    do {
        places.insert(places.begin(), static_cast<int>(rest % 10));
        rest /= 10;
    } while (rest > 0);
    while (static_cast<int>(places.size()) < expectedLenght) places.insert(places.begin(), 0);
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

void NumberDisplay::draw() {
    const std::vector<int> places = NumberToElements(_Number, static_cast<int>(renderers.size()));
    if (places.size() > renderers.size()) {
        eng::log::error("Number is to large for given renderers");
        return;
    }
    bool allZero = true;
    for (int digit : places) allZero = allZero && digit == 0;
    bool leading = !allZero;
    for (std::size_t i = 0; i < places.size(); ++i) {
        eng::SpriteRenderer* place = renderers[i].get();
        if (!place) continue;
        const auto digit = static_cast<std::size_t>(places[i]);
        if (digit < numberSprites.size()) place->setSprite(numberSprites[digit].get());
        leading = leading && places[i] == 0;
        place->setEnabled(!leading);
    }
}

}  // namespace Games

ENG_COMPONENT(Games::NumberDisplay);
