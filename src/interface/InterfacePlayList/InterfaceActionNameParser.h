#pragma once
// Reads an entry's element number from the trailing digits of its target: cap1game3 is
// game 3, cap1part12 lesson 12, "intro" number -1.

#include "src/interface/InterfacePlayList/IInterfaceActionNameParser.h"

namespace TavroUtils::Interface::InterfacePlayList {

class InterfaceActionNameParser : public IInterfaceActionNameParser {
public:
    std::shared_ptr<CapitolInterface::IElement> parse(const InterfaceAction& action) const override;
};

}  // namespace TavroUtils::Interface::InterfacePlayList
