/*
 * Holds an element kind and number fixed at construction, so that a playlist entry can be compared
 * with other elements.
 */
#pragma once
// The element of the chapter screen that a playlist entry stands for.

#include "src/interface/CapitolInterface/IElement.h"

namespace TavroUtils::Interface::InterfacePlayList {

class VirtualElement : public CapitolInterface::IElement {
public:
    VirtualElement(CapitolInterface::CapElementType type, std::int32_t ID) : type(type), ID(ID) {}

    CapitolInterface::CapElementType getElementType() const override { return type; }
    std::int32_t getElementID() const override { return ID; }
    // Kind and number alone decide, so game 3 and lesson 3 differ, while the other element may be
    // of another class.
    bool isSameElementMetadata(const CapitolInterface::IElement& b) const override {
        return b.getElementID() == ID && b.getElementType() == type;
    }

private:
    CapitolInterface::CapElementType type;
    std::int32_t ID;
};

}  // namespace TavroUtils::Interface::InterfacePlayList
