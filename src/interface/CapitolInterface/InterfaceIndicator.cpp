/*
 * Switches on the look for the element's kind and the other one off, so moving between a lesson
 * and a game swaps them; an unset look is skipped.
 */
#include "src/interface/CapitolInterface/InterfaceIndicator.h"

#include "src/interface/CapitolInterface/Element.h"

namespace TavroUtils::Interface::CapitolInterface {

void InterfaceIndicator::UpdateIndicator(Element& interfaceElement) {
    const bool game = interfaceElement.type == CapElementType::GAME;
    if (indicators[0]) indicators[0]->setActive(!game);
    if (indicators[1]) indicators[1]->setActive(game);
}

}  // namespace TavroUtils::Interface::CapitolInterface

ENG_COMPONENT(TavroUtils::Interface::CapitolInterface::InterfaceIndicator);
