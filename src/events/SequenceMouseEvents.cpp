/*
 * Registers the two sequence listening component types with the engine.
 */
#include "src/events/SequenceMouseEvents.h"

ENG_COMPONENT(TavroUtils::Events::SequenceMouseEvent);
ENG_COMPONENT(TavroUtils::Events::NumberDisplayMouseEvent);
