/*
 * Registers the stick with the engine; its pointer handling is inline.
 */
#include "games/CameleonFishingLevelManager/StickController.h"

ENG_COMPONENT(Games::cap6game3::StickController);
