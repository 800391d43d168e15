#pragma once
// Graphics quality levels: their names come from content/project.json ("qualityLevels"),
// lowest first; the current level is one of them. The renderer reads what the current
// level asks of it (renderScale, particleEffects) and may listen for changes.
//
// Until a level is chosen the highest one is current. The level names are read from the
// current engine's content folder on first use; a product without levels has one,
// "Default".

#include <string>
#include <vector>

#include "engine/core/event.h"

namespace eng::platform {

const std::vector<std::string>& qualityLevelNames();
int qualityLevelCount();

int qualityLevel();
const std::string& qualityLevelName();
// Throws std::out_of_range for an index that is not a level; raises qualityChanged when the
// level changes.
void setQualityLevel(int index);

// Raised with the new level's index.
Event<void(int)>& qualityChanged();

// What the current level asks of the renderer: the lowest level draws at half resolution
// without particle effects, the levels between scale evenly up to the highest, which
// draws at full resolution.
float renderScale();
bool particleEffects();

// Replaces the level names (the product settings set them at start); the highest becomes
// current.
void setQualityLevelNames(std::vector<std::string> names);

}  // namespace eng::platform
