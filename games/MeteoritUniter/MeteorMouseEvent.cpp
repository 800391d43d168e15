/*
 * Registers the meteor's listening component, whose behaviour is all inherited, with the engine.
 */
#include "games/MeteoritUniter/MeteorMouseEvent.h"

ENG_COMPONENT(Games::cap4game2::MeteorMouseEvent);
