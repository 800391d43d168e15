/*
 * Works out an element's kind and number from its object name and builds the collider for that
 * kind. start does nothing unless tryToResolve is set; addColliderFor is static, so code that sets
 * the kind itself, such as CapButtonResolver, can use it too.
 */
#include "src/interface/CapitolInterface/Element.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"

namespace TavroUtils::Interface::CapitolInterface {

void Element::addColliderFor(eng::Object& object, CapElementType type) {
    const auto* renderer = object.getComponent<eng::SpriteRenderer>();
    const eng::Sprite* sprite = renderer ? renderer->sprite() : nullptr;
    if (type == CapElementType::LESSON) {
        auto& box = object.addComponent<eng::BoxCollider2D>();
        if (sprite) box.setSize(sprite->size());
    } else {
        auto& circle = object.addComponent<eng::CircleCollider2D>();
        // The larger side decides: a 4 by 6 sprite gets radius 3.
        if (sprite) circle.setRadius(std::max(sprite->size().x, sprite->size().y) / 2);
    }
}

void Element::start() {
    if (!tryToResolve) return;
    std::string name = object().name();
    // The unsigned char parameter keeps tolower within its allowed range; a negative char would be
    // undefined behaviour.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.find("lesson") != std::string::npos || name.find("part") != std::string::npos) {
        type = CapElementType::LESSON;
        addColliderFor(object(), type);
    }
    if (name.find("game") != std::string::npos || name.find("joc") != std::string::npos) {
        type = CapElementType::GAME;
        addColliderFor(object(), type);
    }
    // Only the last character counts: Game12 gives 2, and a name not ending in a digit keeps the
    // ElementID it had.
    if (!name.empty() && name.back() >= '0' && name.back() <= '9') ElementID = name.back() - '0';
    tryToResolve = false;
}

}  // namespace TavroUtils::Interface::CapitolInterface

ENG_COMPONENT(TavroUtils::Interface::CapitolInterface::Element);
