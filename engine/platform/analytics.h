#pragma once
// The analytics service: each custom event is one JSON line appended to "analytics.jsonl"
// in the analytics folder (the persistent-data folder unless the book names another, such
// as the folder of the child playing): its name, its entries, the game time and the date.
// Nothing that identifies the child or the device is written, and nothing leaves the
// device.

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace eng::platform {

// The folder of "analytics.jsonl"; empty goes back to the persistent-data folder.
void setAnalyticsFolder(std::filesystem::path folder);
// The file that events are appended to.
std::filesystem::path analyticsFile();

void customEvent(const std::string& name, const std::map<std::string, nlohmann::json>& entries);

}  // namespace eng::platform
