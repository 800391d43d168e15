/*
 * Looks up interface texts by label in a map that each language fills in its constructor.
 * currentLanguage holds the shared table, so replacing that object switches the language for later
 * lookups; texts already returned are copies and stay as they were.
 */
#include "src/interface/LanguageTables.h"

#include "engine/core/log.h"

namespace TavroUtils::Interface {

// Set during static initialisation, so initialisers of globals in other source files can't rely on
// it being filled yet.
std::unique_ptr<ILanguageTable> LanguageProvider::currentLanguage =
    std::make_unique<RomanianLanguageProvider>();

std::string DictionaryLanguageTable::getText(const std::string& token) const {
    // operator[] would insert a missing label and can't be used in a const method. An unknown
    // label gives a warning and an empty text, not an exception.
    auto it = texts.find(token);
    if (it == texts.end()) {
        eng::log::warning("Invalid language label!");
        return "";
    }
    return it->second;
}

RomanianLanguageProvider::RomanianLanguageProvider() {
    // Labels are matched exactly, so VIDEO_CEHCK_NOT_RUN must be asked for in this spelling.
    // Adjacent literals join into one text, so a piece that is continued ends in a space.
    texts = {
        {"NO_SPACE",
         "Nu ați avut destul spațiu pentru a descărca animațiile, acestea vor fi indisponibile. Vă "
         "rugăm să reporniți aplicația pentru a reîncerca."},
        {"VIDEO_ERROR",
         "S-a produs o eroare la descărcarea animațiilor, acestea vor fi indisponibile. Vă rugăm "
         "să "
         "reporniți aplicația pentru a reîncerca."},
        {"VIDEO_COULD_NOT_VERIFY",
         "Nu aveți conexiune la internet pentru a descărca animațiile, acestea vor fi "
         "indisponibile. "
         "Vă rugăm să reporniți aplicația pentru a reîncerca."},
        {"VIDEO_CEHCK_NOT_RUN", "Vă rugăm să reporniți aplicația pentru a descărca animațiile."},
        {"VIDEO_DOWNLOAD_CHECK", "Se verifică fișierele..."},
        {"VIDEO_DOWNLOADING", "Se descarcă animațiile..."},
        {"QUALITY_LOW", "Scăzută"},
        {"QUALITY_MEDIUM", "Medie"},
        {"QUALITY_HIGH", "Înaltă"},
        {"RESET_PROGRESS_QUESTION",
         "Vrei să pornești cartea de la început? Tot ce ai parcurs până acum se va pierde."},
    };
}

EnglishLanguageProvider::EnglishLanguageProvider() {
    // A label added to only one of the two tables would read as empty in the other language.
    texts = {
        {"NO_SPACE",
         "Not enough free storage space, they will not work. Please restart the app to try again."},
        {"VIDEO_ERROR",
         "An error occurred while downloading the videos, they will not work. Please restart the "
         "app to "
         "try again."},
        {"VIDEO_COULD_NOT_VERIFY",
         "Could not connect to the internet to download the videos, they will be unavailable. "
         "Please "
         "restart the app to try again."},
        {"VIDEO_CEHCK_NOT_RUN", "Please restart the app to start downloading the videos."},
        {"VIDEO_DOWNLOAD_CHECK", "Verifying files..."},
        {"VIDEO_DOWNLOADING", "Downloading files..."},
        {"QUALITY_LOW", "Low"},
        {"QUALITY_MEDIUM", "Medium"},
        {"QUALITY_HIGH", "High"},
        {"RESET_PROGRESS_QUESTION",
         "Start the book over from the beginning? Everything done so far will be lost."},
    };
}

}  // namespace TavroUtils::Interface
