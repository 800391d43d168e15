/*
 * Registers the component with the engine; its turning comes from ZRotator.
 */
#include "src/common/RotateController.h"

ENG_COMPONENT(RotateController);
