/*
 * Converts save documents between JSON text and a tree whose leaves are strings. Writing walks the
 * tree recursively and appends to one output string; reading gets the plain text, parses it,
 * checks the top level and then rewrites the leaves in place. Both directions use the same leaf
 * conversion, so the number 5 and the text "5" are written alike.
 */
#include "src/data/DocumentText.h"

#include <stdexcept>
#include <string_view>

namespace TavroUtils::Data {
namespace {

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                // Any other control character would make the document unreadable, and
                // every later write of it fail: it is written as a \u escape instead.
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr char HEX[] = "0123456789abcdef";
                    out += "\\u00";
                    out += HEX[(c >> 4) & 0xF];
                    out += HEX[c & 0xF];
                } else {
                    // UTF-8 bytes from 0x80 up also end here, because the unsigned cast above
                    // keeps them from counting as negative where char is signed.
                    out += c;
                }
        }
    }
    out += '"';
}

// Containers recurse and leaves of any type are quoted: {"a":1,"b":[true]} becomes {"a":"1",
// "b":["true"]}.
void appendValue(std::string& out, const Json& value) {
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out += ", ";
            first = false;
            appendQuoted(out, key);
            out += ':';
            appendValue(out, member);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const Json& element : value) {
            if (!first) out += ", ";
            first = false;
            appendValue(out, element);
        }
        out += ']';
    } else {
        appendQuoted(out, leafText(value));
    }
}

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Reading a file as text drops a leading byte-order mark, as Decrypt does for deciphered text.
std::string withoutByteOrderMark(const std::string& text) {
    return text.starts_with(BYTE_ORDER_MARK) ? text.substr(BYTE_ORDER_MARK.size()) : text;
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

}  // namespace

std::string toJsonText(const Json& document) {
    std::string out;
    appendValue(out, document);
    return out;
}

std::string leafText(const Json& value) {
    // A string is taken out directly, since dump() would add quotes and escapes.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_structured()) return {};
    return value.dump();
}

void textLeaves(Json& value) {
    if (value.is_structured()) {
        // Iterating over an object visits its member values, so the keys stay as they are.
        for (Json& member : value) textLeaves(member);
    } else if (!value.is_string()) {
        value = leafText(value);
    }
}

Json parseDocumentText(const std::string& stored, bool encrypted, const Crypto& crypto) {
    // Tested on the stored text before any deciphering, so a blank file gets this message rather
    // than a Base64 or parse error.
    if (isBlank(stored)) throw std::runtime_error("The document file is empty");
    Json document = Json::parse(encrypted ? crypto.Decrypt(stored) : withoutByteOrderMark(stored));
    if (!document.is_object()) throw std::runtime_error("The document is not a JSON object");
    textLeaves(document);
    return document;
}

}  // namespace TavroUtils::Data
