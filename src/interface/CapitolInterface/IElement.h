#pragma once
// Anything that stands for an element of the chapter screen: a lesson or a game, by number.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace TavroUtils::Interface::CapitolInterface {

enum class CapElementType { LESSON = 0, GAME = 1 };

constexpr auto enumEntries(CapElementType) {
    using P = std::pair<std::string_view, CapElementType>;
    return std::array{P{"LESSON", CapElementType::LESSON}, P{"GAME", CapElementType::GAME}};
}

class IElement {
public:
    virtual ~IElement() = default;
    virtual CapElementType getElementType() const = 0;
    virtual std::int32_t getElementID() const = 0;
    virtual bool isSameElementMetadata(const IElement& b) const = 0;
};

}  // namespace TavroUtils::Interface::CapitolInterface
