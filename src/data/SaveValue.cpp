/*
 * Converts between C++ values and the text leaves of a save document. Each assignment narrows to
 * the Json overload, which alone calls store(). Reads go through lookup(), which may itself store
 * a declared default or throw for a protected document. Nothing here writes to the disk; that
 * waits for the document's flush().
 */
#include "src/data/SaveValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <system_error>

#include "engine/core/number_text.h"

#include "src/data/JSONSaveFile.h"

namespace TavroUtils::Data {
namespace {

// The number between optional white space, with an optional leading "+".
std::string_view numberPart(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n\v\f\r");
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(" \t\n\v\f\r") - first + 1);
    // The plus is dropped because the parser is not expected to take one. "+7" becomes "7", while
    // "+-7" keeps its plus and fails to parse instead of passing as -7.
    if (text.starts_with('+') && text.size() > 1 && text[1] != '-') text.remove_prefix(1);
    return text;
}

template <class T>
T parseNumber(std::string_view text) {
    text = numberPart(text);
    T value{};
    const auto [end, error] = eng::fromChars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12abc" gives 0, and so does "3.5" read as an int.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return T{};
    return value;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values other than EOF, which a plain char may hold,
        // hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::string floatText(float value) {
    char buffer[32];
    const auto result = eng::toChars(buffer, buffer + sizeof buffer, value);
    // The end pointer bounds the text, as the buffer is not null-terminated.
    return std::string(buffer, result.ptr);
}

}  // namespace

SaveValue::SaveValue(JSONSaveFile& file, std::string key) : file(file), key(std::move(key)) {}

SaveValue& SaveValue::operator=(int value) {
    return *this = std::to_string(value);
}

SaveValue& SaveValue::operator=(float value) {
    return *this = floatText(value);
}

SaveValue& SaveValue::operator=(bool value) {
    return *this = std::string(value ? "true" : "false");
}

SaveValue& SaveValue::operator=(std::string value) {
    return *this = Json(std::move(value));
}

// Without this overload a string literal would pick the bool one, since pointer to bool is a
// standard conversion and ranks above building a std::string.
SaveValue& SaveValue::operator=(const char* value) {
    return *this = std::string(value);
}

SaveValue& SaveValue::operator=(const Json& value) {
    file.store(key, value);
    return *this;
}

std::string SaveValue::textOr(const char* placeholder) const {
    if (const Json* value = file.lookup(key)) return leafText(*value);
    // Possible in a const method because file is a reference. A protected document has already
    // thrown in lookup().
    file.store(key, placeholder);
    return placeholder;
}

int SaveValue::asInt() const {
    return parseNumber<int>(textOr("0"));
}

float SaveValue::asFloat() const {
    return parseNumber<float>(textOr("0"));
}

bool SaveValue::asBool() const {
    const std::string text = textOr("false");
    // Only "false" and empty text are false, so an int 0 stored as "0" reads back as true.
    if (equalsIgnoringCase(text, "false")) return false;
    return !text.empty();
}

std::string SaveValue::asString() const {
    const Json* value = file.lookup(key);
    return value ? leafText(*value) : std::string();
}

Json SaveValue::json() const {
    const Json* value = file.lookup(key);
    return value ? *value : Json();
}

}  // namespace TavroUtils::Data
