#pragma once
// An element of the chapter screen: a lesson or a game of the chapter, by number. Its kind
// and number are set with the scene, or, with tryToResolve, read from its object name on
// its first frame: a name holding "lesson" or "part" makes a lesson with a box collider,
// one holding "game" or "joc" a game with a circle collider, and a last character that is
// a digit gives the number (so names carry numbers 0 to 9).

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "src/interface/CapitolInterface/IElement.h"

namespace TavroUtils::Interface::CapitolInterface {

class Element : public eng::Component, public IElement {
public:
    CapElementType type = CapElementType::LESSON;
    std::int32_t ElementID = 0;
    bool tryToResolve = false;

    CapElementType getElementType() const override { return type; }
    std::int32_t getElementID() const override { return ElementID; }
    bool isSameElementMetadata(const IElement& b) const override {
        return b.getElementID() == ElementID && b.getElementType() == type;
    }
    bool isSameElementMetadata(const IElement* b) const { return b && isSameElementMetadata(*b); }

    // Gives the object the collider of its kind, sized to its sprite when it has one.
    static void addColliderFor(eng::Object& object, CapElementType type);

    // A scene file names a component by its "type", so the kind is written "elementType".
    static void describe(eng::Describe<Element>& d) {
        d.field("elementType", &Element::type)
            .field("ElementID", &Element::ElementID)
            .field("tryToResolve", &Element::tryToResolve);
    }

protected:
    void start() override;
};

}  // namespace TavroUtils::Interface::CapitolInterface
