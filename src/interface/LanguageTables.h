#pragma once
// The Romanian table (the book's language) and an English one with the same labels.

#include <map>
#include <memory>
#include <string>

#include "src/interface/ILanguageTable.h"

namespace TavroUtils::Interface {

class DictionaryLanguageTable : public ILanguageTable {
public:
    std::string getText(const std::string& token) const override;

protected:
    std::map<std::string, std::string> texts;
};

class RomanianLanguageProvider : public DictionaryLanguageTable {
public:
    RomanianLanguageProvider();
};

class EnglishLanguageProvider : public DictionaryLanguageTable {
public:
    EnglishLanguageProvider();
};

class LanguageProvider {
public:
    static std::unique_ptr<ILanguageTable> currentLanguage;
};

}  // namespace TavroUtils::Interface
