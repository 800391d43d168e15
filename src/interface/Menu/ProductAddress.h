#pragma once
// The addresses the product settings (content/project.json) give the menu's link buttons.

#include <string>

namespace TavroUtils::Interface {

enum class ProductAddress { SITE, STORE };

// The address, or "" with an error in the log when the product does not set it.
std::string productAddress(ProductAddress which);

}  // namespace TavroUtils::Interface
