/*
 * Registers this kind of download list as an engine component.
 */
#include "src/data/Pindo4VideoList.h"

ENG_COMPONENT(TavroUtils::Interface::Android::Pindo4VideoList);
