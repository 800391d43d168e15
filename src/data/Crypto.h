#pragma once
// The symmetric cipher of enciphered save documents: DES in CBC mode with PKCS#7 padding,
// key and initialisation vector both the 8 bytes of the build's key text, carried as
// standard Base64 text without line breaks.

#include <array>
#include <stdexcept>
#include <string>

namespace TavroUtils::Data {

// Text handed to Decrypt that is not standard Base64.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Cipher bytes that do not decipher with the key (wrong length or padding), or a failure of
// the cipher library itself.
class CryptographicError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Crypto {
public:
    // Loads the key bytes from the key text.
    Crypto();

    // The Base64 text of the enciphered UTF-8 bytes. Empty text: std::invalid_argument
    // "The string which needs to be encrypted can not be null.".
    std::string Encrypt(const std::string& originalString) const;
    // The plain text, without a leading byte-order mark. Empty text: std::invalid_argument
    // "The string which needs to be decrypted can not be null."; FormatError or
    // CryptographicError as above.
    std::string Decrypt(const std::string& cryptedString) const;

private:
    std::array<unsigned char, 8> key;
};

}  // namespace TavroUtils::Data
