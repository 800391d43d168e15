/*
 * Registers the grid-position component with the engine, outside its header.
 */
#include "src/common/ObjectController.h"

ENG_COMPONENT(ObjectController);
