/*
 * Holds the one ENG_COMPONENT line for Recorder, beside its header-only class.
 */
#include "recorder.h"

ENG_COMPONENT(engtest::Recorder);
