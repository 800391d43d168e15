/*
 * Collects the children with integer names, sorts them by value and gives each an Element and a
 * collider, its kind and number taken from its place in that order and not from the name itself.
 */
#include "src/interface/CapitolInterface/CapButtonResolver.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/common/StringUtils.h"
#include "src/interface/CapitolInterface/Element.h"

using TavroUtils::Common::StringUtils;
using TavroUtils::Interface::CapitolInterface::CapElementType;
using TavroUtils::Interface::CapitolInterface::Element;

void CapButtonResolver::awake() {
    std::vector<std::pair<int, eng::Object*>> numbered;
    for (eng::Object* child : object().children())
        if (StringUtils::isInt(child->name()))
            numbered.emplace_back(std::stoi(child->name()), child);
    eng::destroy(*this);

    // Children with equal numbers keep the order in which they were collected.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string order;
    for (const auto& [number, child] : numbered)
        order += (order.empty() ? "" : ",") + child->name();
    eng::log::info("Sorted chapter elements: " + order);

    // Gaps in the names do not matter: 1, 2, 10 sit at i = 0, 1, 2 and become lesson 1, game 1 and
    // lesson 2 (2 / 2 + 1).
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        const CapElementType type = i % 2 == 0 ? CapElementType::LESSON : CapElementType::GAME;
        eng::Object& child = *numbered[i].second;
        Element& element = child.addComponent<Element>();
        element.type = type;
        element.ElementID = static_cast<std::int32_t>(i / 2 + 1);
        Element::addColliderFor(child, type);
    }
}

ENG_COMPONENT(CapButtonResolver);
