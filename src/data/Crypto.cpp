/*
 * Turns text into Base64 cipher text and back. Encrypting runs the cipher and then encodes the
 * bytes; decrypting checks and decodes the Base64, runs the same cipher routine in the other
 * direction and strips a byte-order mark. Both directions share one cipher object, fetched on
 * first use. OpenSSL failures in the cipher steps become CryptographicError with the library's
 * reason, and malformed Base64 becomes FormatError.
 */
#include "src/data/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <climits>
#include <memory>
#include <string_view>

#ifndef TAVRO_SAVE_KEY
#error "TAVRO_SAVE_KEY (the key text of enciphered documents) is set by the build"
#endif

namespace TavroUtils::Data {
namespace {

constexpr std::string_view KEY_TEXT = TAVRO_SAVE_KEY;

constexpr bool isAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) > 0x7F) return false;
    return true;
}
// DES takes an 8-byte key and an 8-byte initialisation vector, and the constructor copies exactly
// 8 characters, so any other length has to stop the build.
static_assert(KEY_TEXT.size() == 8 && isAscii(KEY_TEXT),
              "The key text of enciphered documents must be 8 ASCII characters");

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Reports the oldest queued OpenSSL error and clears the rest, so that a later failure does not
// show a stale reason. The initial text stays when the queue is empty.
std::string openSslError(std::string_view what) {
    char reason[256] = "unknown error";
    if (const unsigned long code = ERR_get_error()) ERR_error_string_n(code, reason, sizeof reason);
    ERR_clear_error();
    return std::string(what) + ": " + reason;
}

// Single DES lives in OpenSSL's legacy provider. It is loaded, with the default provider,
// into a library context of our own, so the rest of the process keeps OpenSSL's defaults.
class DesCbc {
public:
    static const EVP_CIPHER* cipher() {
        // A local static is initialised once even when several threads arrive together. If the
        // constructor throws, it stays uninitialised and the next call tries again.
        static const DesCbc des;
        return des.cipher_;
    }

private:
    DesCbc() {
        context_ = OSSL_LIB_CTX_new();
        if (context_) {
            legacy_ = OSSL_PROVIDER_load(context_, "legacy");
            default_ = OSSL_PROVIDER_load(context_, "default");
            cipher_ = EVP_CIPHER_fetch(context_, "DES-CBC", nullptr);
        }
        // Also true when the context could not be created, since cipher_ is then still null.
        if (!cipher_) {
            // The message is built before release(), whose OpenSSL calls could alter the error
            // queue. An object whose constructor throws gets no destructor call, so release() has
            // to be called here.
            const std::string message = openSslError("Cannot load the DES-CBC cipher");
            release();
            throw CryptographicError(message);
        }
    }
    ~DesCbc() { release(); }
    DesCbc(const DesCbc&) = delete;
    DesCbc& operator=(const DesCbc&) = delete;

    // Undoes the constructor in reverse order: the cipher goes before the providers that supply
    // it, and those before their context. It also copes with a half-built object, because the two
    // free functions accept null and the unloads are guarded.
    void release() {
        EVP_CIPHER_free(cipher_);
        if (default_) OSSL_PROVIDER_unload(default_);
        if (legacy_) OSSL_PROVIDER_unload(legacy_);
        OSSL_LIB_CTX_free(context_);
    }

    OSSL_LIB_CTX* context_ = nullptr;
    OSSL_PROVIDER* legacy_ = nullptr;
    OSSL_PROVIDER* default_ = nullptr;
    EVP_CIPHER* cipher_ = nullptr;
};

const unsigned char* bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string runCipher(const std::array<unsigned char, 8>& key, std::string_view input,
                      bool encrypt) {
    // One DES block of padding at most is added.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - 8)
        throw CryptographicError("The text is too long for the cipher");
    // The smart pointer frees the context on the throwing paths as well.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex2(context.get(), DesCbc::cipher(), key.data(), key.data(),
                                       encrypt ? 1 : 0, nullptr) != 1)
        throw CryptographicError(openSslError("Cannot start the cipher"));

    // Room for the input plus one block. PKCS#7 padding adds a whole block when the length is
    // already a multiple of 8, so 16 bytes become 24, while 13 become 16.
    std::string output(input.size() + 8, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int tail = 0;
    // Update must come first, because it sets `written`, the place where Final puts the last
    // block. When deciphering, Final is the step that fails on an incomplete block or wrong
    // padding.
    if (EVP_CipherUpdate(context.get(), out, &written, bytes(input),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &tail) != 1)
        throw CryptographicError(openSslError(encrypt ? "Cannot encipher the text"
                                                      : "The text does not decipher with the key"));
    // Cuts the unused room: deciphering 24 bytes that hold 16 bytes of text reserves 32 and keeps
    // 16.
    output.resize(static_cast<std::size_t>(written + tail));
    return output;
}

constexpr bool isBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// OpenSSL's block decoder skips white space and does not check the padding, so the text is
// held to the standard form first: whole groups of four, "=" only as the last one or two.
bool isStandardBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return false;
    std::string_view body = text;
    // At most two "=" are taken off, so a further one, as in "A===", stays in the body and fails
    // the letter test.
    if (body.ends_with("==")) {
        body.remove_suffix(2);
    } else if (body.ends_with('=')) {
        body.remove_suffix(1);
    }
    for (char c : body)
        if (!isBase64Letter(c)) return false;
    return true;
}

std::string toBase64(std::string_view data) {
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock appends: 8 bytes need 4 * 3 + 1 = 13, of which 12 are kept.
    std::string text(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes(data),
                                       static_cast<int>(data.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string fromBase64(std::string_view text) {
    if (!isStandardBase64(text)) throw FormatError("The text is not standard Base64");
    std::string data(text.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(data.data()), bytes(text),
                                       static_cast<int>(text.size()));
    if (length < 0) throw FormatError("The text is not standard Base64");
    // The block decoder counts the padding as zero bytes.
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    // "QQ==" decodes to three bytes, two of them padding, which leaves the single byte "A".
    data.resize(static_cast<std::size_t>(length) - padding);
    return data;
}

}  // namespace

Crypto::Crypto() {
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(KEY_TEXT[i]);
}

std::string Crypto::Encrypt(const std::string& originalString) const {
    if (originalString.empty())
        throw std::invalid_argument("The string which needs to be encrypted can not be null.");
    return toBase64(runCipher(key, originalString, true));
}

std::string Crypto::Decrypt(const std::string& cryptedString) const {
    if (cryptedString.empty())
        throw std::invalid_argument("The string which needs to be decrypted can not be null.");
    std::string plain = runCipher(key, fromBase64(cryptedString), false);
    if (std::string_view(plain).starts_with(BYTE_ORDER_MARK))
        plain.erase(0, BYTE_ORDER_MARK.size());
    return plain;
}

}  // namespace TavroUtils::Data
