/*
 * Registers the two listening component types with the engine, one line each.
 */
#include "src/events/MouseEventSystem.h"

ENG_COMPONENT(TavroUtils::Events::MouseEventSystem);
ENG_COMPONENT(TavroUtils::Events::SpriteMouseEvent);
