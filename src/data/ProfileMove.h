#pragma once
// Moves the documents that the book kept for its one child (the progress and the analytics
// lines, directly in the data folder) into profile 1 under "profiles". The new folder is
// built beside, as "profiles.moving", and takes its name in one rename: a start cut short
// before the rename leaves the old documents where they were and the half-built folder is
// thrown away; a start cut short after it removes the old documents that the marker in the
// new folder names. Either way no document is lost or kept twice.

#include <filesystem>
#include <string>
#include <vector>

namespace TavroUtils::Data {

// The documents of one child, as the book kept them before it had profiles.
const std::vector<std::string>& childDocumentNames();

// Finishes or rolls back an interrupted move, or makes the move; does nothing when the
// profiles folder is complete. `profileDocument` is the text of the new profile's own
// document. Throws std::system_error when the disk refuses; the old documents then stay.
void moveChildDocuments(const std::filesystem::path& data, const std::string& profileDocument);

}  // namespace TavroUtils::Data
