/*
 * Checks text encryption whose result is carried as Base64. One case compares against a fixed
 * cipher text, others run Encrypt and Decrypt back to back, and the rest feed Decrypt bad input.
 * Failures fall into three kinds by the stage that rejects them: empty text, text that is not
 * strict Base64, and bytes that do not decipher.
 */
#include "src/data/Crypto.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using TavroUtils::Data::Crypto;
using TavroUtils::Data::CryptographicError;
using TavroUtils::Data::FormatError;

namespace {

constexpr const char* FRESH_PROGRESS = R"({"CURRENT_CHAPTER":"0", "ACTION_INDEX":"0"})";
constexpr const char* FRESH_PROGRESS_ENCIPHERED =
    "s3BQVSnpGdxmdw4VhF3DpM+Eeu0U+gtWMbG3nc8yl8CRelwnJM9pbumZjO2ALhvn";

TEST(CryptoTest, FreshProgressDocumentMatchesTheKnownCipherText) {
    const Crypto crypto;
    // A round trip would still pass if both directions changed alike; the fixed text catches that.
    // It also requires encryption to be repeatable, with equal text giving equal output. The 43
    // characters are padded to 48 bytes, which make 64 Base64 characters.
    EXPECT_EQ(crypto.Encrypt(FRESH_PROGRESS), FRESH_PROGRESS_ENCIPHERED);
    EXPECT_EQ(crypto.Decrypt(FRESH_PROGRESS_ENCIPHERED), FRESH_PROGRESS);
}

TEST(CryptoTest, RoundTripsTextOfEveryPaddingLength) {
    // Lengths 1 to 17 cover every count of padding bytes, a full padding block included;
    // the Romanian letters are several bytes each.
    const Crypto crypto;
    const std::string alphabet = "abcdefghijklmnopq";
    for (std::size_t length = 1; length <= alphabet.size(); ++length) {
        const std::string text = alphabet.substr(0, length);
        EXPECT_EQ(crypto.Decrypt(crypto.Encrypt(text)), text) << "length " << length;
    }
    EXPECT_EQ(crypto.Decrypt(crypto.Encrypt("Împărțirea și înmulțirea")),
              "Împărțirea și înmulțirea");
}

TEST(CryptoTest, CipherTextIsBase64WithoutLineBreaks) {
    // 200 bytes fill whole blocks of 8, so a full padding block is added: 208 bytes, or 280
    // characters, long enough for a line-breaking encoder to show itself.
    const std::string cipher = Crypto().Encrypt(std::string(200, 'x'));
    EXPECT_EQ(cipher.size() % 4, 0u);
    EXPECT_EQ(cipher.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
}

TEST(CryptoTest, EmptyTextIsAnArgumentError) {
    const Crypto crypto;
    try {
        crypto.Encrypt("");
        FAIL() << "Encrypt of empty text must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The string which needs to be encrypted can not be null.");
    }
    try {
        crypto.Decrypt("");
        FAIL() << "Decrypt of empty text must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The string which needs to be decrypted can not be null.");
    }
}

TEST(CryptoTest, TextThatIsNotStandardBase64IsAFormatError) {
    const Crypto crypto;
    const std::string valid = FRESH_PROGRESS_ENCIPHERED;
    // Decoding here is stricter than StringUtils::Base64Decode, which skips white space: even a
    // line break at the end is refused.
    const std::string texts[] = {
        R"({"CURRENT_CHAPTER":"0"})",       // plain JSON
        valid.substr(0, valid.size() - 1),  // not whole groups of four
        valid + "\n",                       // a line break
        "s3BQ VSnpGdxmdw4V",                // white space inside
        "s3B=QVSn",                         // padding inside
        "s3BQ====",                         // padding alone
        "s3BQVSn-",                         // the URL-safe alphabet
    };
    for (const std::string& text : texts) EXPECT_THROW(crypto.Decrypt(text), FormatError) << text;
}

TEST(CryptoTest, BytesThatDoNotDecipherAreACipherError) {
    const Crypto crypto;
    // All three are well-formed Base64, so they pass the format check and fail later. The final
    // one differs from the known cipher text only in the lowest bit of its last byte, which spoils
    // the last block and its padding.
    for (const char* text : {
             "AAAAAAAAAAA=",  // one block, padding bytes wrong
             "AAAAAAA=",      // 5 bytes: not whole blocks
             "s3BQVSnpGdxmdw4VhF3DpM+Eeu0U+gtWMbG3nc8yl8CRelwnJM9pbumZjO2ALhvm",  // last bit
         })
        EXPECT_THROW(crypto.Decrypt(text), CryptographicError) << text;
}

TEST(CryptoTest, DecipheredByteOrderMarkIsDropped) {
    const Crypto crypto;
    // EF BB BF is the UTF-8 byte order mark. Encrypt keeps it, so it is Decrypt that drops it.
    EXPECT_EQ(crypto.Decrypt(crypto.Encrypt("\xEF\xBB\xBF{}")), "{}");
    // Only a leading one.
    EXPECT_EQ(crypto.Decrypt(crypto.Encrypt("{}\xEF\xBB\xBF")), "{}\xEF\xBB\xBF");
}

}  // namespace
