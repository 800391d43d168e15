#pragma once
// One key of a save document, as `file[key]` gives it. Assigning stores a value under the
// key. Reading looks the key up (see JSONSaveFile::lookup) and converts its text; for a key
// that is neither stored nor declared, reading as a number or a boolean yields 0, 0 or false
// and stores that, while reading as text or JSON yields nothing and stores nothing.

#include <string>

#include "src/data/DocumentText.h"

namespace TavroUtils::Data {

class JSONSaveFile;

class SaveValue {
public:
    SaveValue(JSONSaveFile& file, std::string key);

    // An int as its decimal text, a float as its shortest text that reads back the same
    // float (0.126 as 0.126, 1 as 1), a bool as "true" or "false", text unchanged; a JSON
    // value with its leaves turned into text.
    SaveValue& operator=(int value);
    SaveValue& operator=(float value);
    SaveValue& operator=(bool value);
    SaveValue& operator=(std::string value);
    SaveValue& operator=(const char* value);
    SaveValue& operator=(const Json& value);

    // The text parsed as a whole number (surrounding white space allowed); 0 when it does not
    // parse.
    int asInt() const;
    // The text parsed as a number; 0 when it does not parse.
    float asFloat() const;
    // "true" or "false" in any letter case as themselves, other non-empty text as true, empty
    // text as false.
    bool asBool() const;
    // The text of a leaf; empty for an object, an array or an unknown key.
    std::string asString() const;
    // The stored value; null for an unknown key.
    Json json() const;

private:
    // The stored text, or the text to store under an unknown key.
    std::string textOr(const char* placeholder) const;

    JSONSaveFile& file;
    std::string key;
};

}  // namespace TavroUtils::Data
