/*
 * Looks labels up in the Romanian and English tables and checks that Romanian is the current one,
 * that both know the same labels, and that an unknown label yields an empty text with a warning.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "src/interface/LanguageTables.h"

using namespace TavroUtils::Interface;

namespace {

TEST(LanguageTables, RomanianIsCurrentAndBothTablesHoldTheSameLabels) {
    EXPECT_EQ(LanguageProvider::currentLanguage->getText("NO_SPACE"),
              "Nu ați avut destul spațiu pentru a descărca animațiile, acestea vor fi "
              "indisponibile. Vă rugăm "
              "să reporniți aplicația pentru a reîncerca.");
    EXPECT_EQ(LanguageProvider::currentLanguage->getText("VIDEO_DOWNLOADING"),
              "Se descarcă animațiile...");
    EnglishLanguageProvider english;
    RomanianLanguageProvider romanian;
    eng::LogCapture log;
    // The labels are lookup keys, so their spelling must match the tables exactly, odd ones
    // included.
    for (const char* label : {"NO_SPACE", "VIDEO_ERROR", "VIDEO_COULD_NOT_VERIFY",
                              "VIDEO_CEHCK_NOT_RUN", "VIDEO_DOWNLOAD_CHECK", "VIDEO_DOWNLOADING",
                              "QUALITY_LOW", "QUALITY_MEDIUM", "QUALITY_HIGH"}) {
        EXPECT_NE(english.getText(label), "") << label;
        // Texts that differ show that neither table merely repeats the other's entry.
        EXPECT_NE(romanian.getText(label), english.getText(label)) << label;
    }
    EXPECT_EQ(english.getText("VIDEO_DOWNLOAD_CHECK"), "Verifying files...");
    // Since an unknown label logs a warning, an empty log confirms that each lookup above found
    // its entry.
    EXPECT_TRUE(log.entries().empty());
}

TEST(LanguageTables, AnUnknownLabelGivesNothingAndAWarning) {
    eng::LogCapture log;
    EXPECT_EQ(LanguageProvider::currentLanguage->getText("NOPE"), "");
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "Invalid language label!"));
}

}  // namespace
