/*
 * Registers CallTaker in one source file, apart from its shared header.
 */
#include "call_taker.h"

ENG_COMPONENT(engtest::CallTaker);
