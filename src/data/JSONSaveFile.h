#pragma once
// One save document in memory: read from its file in the persistent-data folder when it is
// constructed, started over empty when the file is missing or cannot be read, written out
// by flush().

#include <filesystem>
#include <string>

#include "src/data/Crypto.h"
#include "src/data/DocumentText.h"
#include "src/data/SaveValue.h"

namespace TavroUtils::Data {

class JSONSaveFile {
public:
    // Key to default value; the owner adds entries.
    Json DEFAULT_VALUES;
    // The current content of the document.
    Json curSaveFile;
    // True when this object created the file (it was missing, forceNew was set, or reading
    // it failed): the owner then writes its initial values.
    bool newSaveFile = false;
    // Makes looking up a key that is neither stored nor declared in DEFAULT_VALUES an error.
    bool isProtected = false;
    // The stored text is enciphered with fileCrypto.
    bool encrypted;
    Crypto fileCrypto;
    // The document name without the ending ".sav".
    std::string fName;

    // `softName`, the product's save-folder name, does not enter the path: the engine's
    // persistent-data folder already belongs to the product. `fName` may end with ".sav".
    // A file that cannot be read or parsed is started over with an information line and
    // never raises; a failure to create the folder or the empty file does
    // (std::filesystem::filesystem_error).
    // `where` is the document's folder; empty is the persistent-data folder.
    JSONSaveFile(const std::string& softName, std::string fName, bool encrypted, bool forceNew,
                 std::filesystem::path where = {});

    // Indexed read and write: reading looks the key up, assigning stores it.
    SaveValue operator[](const std::string& key);

    // The stored value of `key`. A key with a declared default that is not stored gets the
    // default stored (the next flush writes it). A key that is neither: std::out_of_range
    // "Value KEY does not exist and was not declared in DEFAULT_VALUES" when isProtected,
    // otherwise null.
    const Json* lookup(const std::string& key);
    // Replaces the value of `key`, or adds `key` after the existing members.
    void store(const std::string& key, Json value);

    // True when the content holds `name`; declared defaults do not count.
    bool HasFlag(const std::string& name) const;

    // Writes the document through RedundantFileWriter, which verifies the write and retries
    // it at the end of later frames.
    void flush();

    // The folder, ending in "/", and the full path of the document file.
    std::string folder() const;
    std::string path() const;

private:
    std::filesystem::path where_;

    // Creates the folder if needed and the file empty; the content starts over.
    void createFile();
};

}  // namespace TavroUtils::Data
