#pragma once
// One playlist entry: what it is, and the scene or video it names.

#include <memory>
#include <string>

#include "engine/core/registry.h"
#include "src/interface/InterfacePlayList/ActionType.h"
#include "src/interface/InterfacePlayList/IInterfaceActionNameParser.h"

namespace TavroUtils::Interface::InterfacePlayList {

class InterfaceAction {
public:
    ActionType type = ActionType::GAME;
    ActionSubType subType = ActionSubType::NONE;
    // A scene name for GAME and JUMPER entries; a video file name without ".mp4" for MOVIE.
    std::string target;

    InterfaceAction() = default;
    InterfaceAction(ActionType type, std::string target, ActionSubType subType);

    // Made on first use when none was given.
    const IInterfaceActionNameParser& parser() const;
    std::shared_ptr<CapitolInterface::IElement> parseName() const { return parser().parse(*this); }
    // "cap1game3 - GAME - NONE"
    std::string ToString() const;

    static void describe(eng::Describe<InterfaceAction>& d) {
        d.field("type", &InterfaceAction::type)
            .field("subType", &InterfaceAction::subType)
            .field("target", &InterfaceAction::target);
    }

private:
    mutable std::shared_ptr<IInterfaceActionNameParser> _parser;
};

}  // namespace TavroUtils::Interface::InterfacePlayList
