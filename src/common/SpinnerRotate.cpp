/*
 * Registers the component with the engine; its spinning comes from ZRotator.
 */
#include "src/common/SpinnerRotate.h"

ENG_COMPONENT(SpinnerRotate);
