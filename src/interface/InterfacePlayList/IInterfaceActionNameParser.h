#pragma once

#include <memory>

#include "src/interface/CapitolInterface/IElement.h"

namespace TavroUtils::Interface::InterfacePlayList {

class InterfaceAction;

class IInterfaceActionNameParser {
public:
    virtual ~IInterfaceActionNameParser() = default;
    // The element the entry stands for, or none.
    virtual std::shared_ptr<CapitolInterface::IElement> parse(
        const InterfaceAction& action) const = 0;
};

}  // namespace TavroUtils::Interface::InterfacePlayList
