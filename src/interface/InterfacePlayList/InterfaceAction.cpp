/*
 * Builds playlist entries, each with a name parser that parseName hands the entry to, and turns
 * them into readable text.
 */
#include "src/interface/InterfacePlayList/InterfaceAction.h"

#include "src/interface/InterfacePlayList/InterfaceActionNameParser.h"

namespace TavroUtils::Interface::InterfacePlayList {

InterfaceAction::InterfaceAction(ActionType type, std::string target, ActionSubType subType)
    : type(type),
      subType(subType),
      target(std::move(target)),
      _parser(std::make_shared<InterfaceActionNameParser>()) {}

// A default-constructed entry has no parser yet; _parser is mutable so that this const method can
// fill it in.
const IInterfaceActionNameParser& InterfaceAction::parser() const {
    if (!_parser) _parser = std::make_shared<InterfaceActionNameParser>();
    return *_parser;
}

std::string InterfaceAction::ToString() const {
    return target + " - " + std::string(eng::enumName(type)) + " - " +
           std::string(eng::enumName(subType));
}

}  // namespace TavroUtils::Interface::InterfacePlayList
