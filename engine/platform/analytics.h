#pragma once
// The analytics service: each custom event is one JSON line appended to "analytics.jsonl"
// in the persistent-data folder: its name, its entries, the game time and the date.
// Nothing that identifies the child or the device is written, and nothing leaves the
// device.

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace eng::platform {

void customEvent(const std::string& name, const std::map<std::string, nlohmann::json>& entries);

}  // namespace eng::platform
