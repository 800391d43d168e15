// libFuzzer target over opening a save document from arbitrary file bytes, plain and
// enciphered. Besides finding crashes and sanitizer reports it checks two properties:
// - enciphering the bytes first changes nothing about how they open;
// - a document that opens, written out again, opens as the same document, unless it holds a
//   control character that the writer leaves unescaped.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/data/Crypto.h"
#include "src/data/DocumentText.h"

using TavroUtils::Data::Crypto;
using TavroUtils::Data::Json;
using TavroUtils::Data::parseDocumentText;
using TavroUtils::Data::toJsonText;

namespace {

// Opens like JSONSaveFile: any failure means the document starts over.
bool open(const std::string& stored, bool encrypted, const Crypto& crypto, Json& document) {
    try {
        document = parseDocumentText(stored, encrypted, crypto);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool hasUnescapedControl(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 && c != '\b' && c != '\t' && c != '\n' && c != '\f' && c != '\r') return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Crypto crypto;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    Json plain;
    const bool plainOpens = open(bytes, false, crypto, plain);
    Json ignored;
    open(bytes, true, crypto, ignored);

    if (!bytes.empty()) {
        Json deciphered;
        const bool decipheredOpens = open(crypto.Encrypt(bytes), true, crypto, deciphered);
        // A leading byte-order mark is dropped by the decipherer and skipped by the parser.
        if (decipheredOpens != plainOpens || (plainOpens && deciphered != plain)) std::abort();
    }

    if (plainOpens) {
        const std::string written = toJsonText(plain);
        Json reopened;
        if (!hasUnescapedControl(written) &&
            (!open(written, false, crypto, reopened) || reopened != plain))
            std::abort();
    }
    return 0;
}
