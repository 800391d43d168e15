#pragma once
// Texts the book shows from code, looked up by label in the current language.

#include <string>

namespace TavroUtils::Interface {

class ILanguageTable {
public:
    virtual ~ILanguageTable() = default;
    // The label's text; "" and the warning "Invalid language label!" for an unknown label.
    virtual std::string getText(const std::string& token) const = 0;
};

}  // namespace TavroUtils::Interface
