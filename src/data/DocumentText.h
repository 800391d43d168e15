#pragma once
// The text form of a save document, both ways. Every leaf of a document is text: the JSON
// text that is written quotes every leaf, and leaves that a file holds as numbers, booleans
// or null are read as their text.

#include <nlohmann/json.hpp>
#include <string>

#include "src/data/Crypto.h"

namespace TavroUtils::Data {

// Members keep the order in which their keys were first added.
using Json = nlohmann::ordered_json;

// "{", the members separated by ", ", "}"; a member is "key":value; arrays likewise with
// "[" and "]". Keys and leaves are quoted, and only backslash, double quote, backspace,
// tab, line feed, form feed and carriage return are escaped; every other byte is written
// as it is. No line break at the end.
std::string toJsonText(const Json& document);

// The text of a leaf: a string itself, a number or a boolean as its JSON text, null as
// "null". Empty for an object or an array.
std::string leafText(const Json& value);

// Turns every leaf of `value` into its text, in place.
void textLeaves(Json& value);

// The content of a document file: `stored` deciphered when `encrypted`, a leading
// byte-order mark dropped either way, parsed, leaves turned into text. Throws std::runtime_error
// for text that is empty or white space only and for a top-level value that is not an object;
// nlohmann::json::exception for JSON that does not parse; the errors of Crypto::Decrypt.
Json parseDocumentText(const std::string& stored, bool encrypted, const Crypto& crypto);

}  // namespace TavroUtils::Data
