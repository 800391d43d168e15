/*
 * Turns a playlist entry into the element it stands for on the chapter screen, deriving the number
 * from the target and the kind from type and subtype.
 */
#include "src/interface/InterfacePlayList/InterfaceActionNameParser.h"

#include <string>

#include "src/common/StringUtils.h"
#include "src/interface/InterfacePlayList/InterfaceAction.h"
#include "src/interface/InterfacePlayList/VirtualElement.h"

namespace TavroUtils::Interface::InterfacePlayList {

using CapitolInterface::CapElementType;

std::shared_ptr<CapitolInterface::IElement> InterfaceActionNameParser::parse(
    const InterfaceAction& action) const {
    if (action.type == ActionType::NONE || action.subType == ActionSubType::NON_VISUAL)
        return nullptr;
    std::int32_t number = -1;
    const std::string& target = action.target;
    // The longest suffix that still reads as an integer, growing one character at a time.
    for (std::size_t k = 1; k <= target.size(); ++k) {
        // For cap1part12 the suffixes 2 and 12 read as integers and t12 stops the loop, leaving
        // 12.
        const std::string suffix = target.substr(target.size() - k);
        if (!Common::StringUtils::isInt(suffix)) break;
        number = static_cast<std::int32_t>(std::stol(suffix));
    }
    // Only a MOVIE entry marked PART is a lesson; other movies and jumpers count as GAME.
    const CapElementType type =
        action.type == ActionType::MOVIE && action.subType == ActionSubType::PART
            ? CapElementType::LESSON
            : CapElementType::GAME;
    return std::make_shared<VirtualElement>(type, number);
}

}  // namespace TavroUtils::Interface::InterfacePlayList
