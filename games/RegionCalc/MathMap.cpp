/*
 * Registers the region component and its pointer event component with the engine.
 */
#include "games/RegionCalc/MathMap.h"

#include "games/RegionCalc/MapMouseEvent.h"

ENG_COMPONENT(Games::cap3game3::MathMap);
ENG_COMPONENT(Games::cap3game3::MapMouseEvent);
