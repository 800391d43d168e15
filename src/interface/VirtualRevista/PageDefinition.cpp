/*
 * Joins a spread's page numbers into the text from which VirtualRevista forms its picture path; no
 * numbers give an empty text.
 */
#include "src/interface/VirtualRevista/PageDefinition.h"

namespace TavroUtils::Interface::VirtualRevista {

std::string PageDefinition::ToString() const {
    std::string out;
    for (std::int32_t number : pageNumbers) {
        if (!out.empty()) out += '-';
        out += std::to_string(number);
    }
    return out;
}

}  // namespace TavroUtils::Interface::VirtualRevista
