#pragma once
// Graphics quality levels: their names come from content/project.json ("qualityLevels"),
// lowest first; the current level is one of them. The renderer reads what the current
// level asks of it (spriteResolution, particleEffects) and may listen for changes.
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

// What the current level asks of the renderer. Vector sprites are rasterised at
// spriteResolution() times the size they are shown: half at the lowest level (softer, a
// quarter of the texture memory and rasterising time), evenly more at the levels between,
// full at the highest. The lowest level also draws no particle effects.
float spriteResolution();
bool particleEffects();

// Replaces the level names (the product settings set them at start); the highest becomes
// current.
void setQualityLevelNames(std::vector<std::string> names);

}  // namespace eng::platform
