#pragma once
// The listening components whose subscribers are handed the object's object sequence, or
// its number display (src/visual): a tap on a digit or a picture that cycles through its
// alternatives reaches the handler with the sequence itself.

#include "src/events/GenericMouseEvent.h"
#include "src/visual/ObjectSequence.h"
#include "src/visual/ObjectSequenceNumberDisplay.h"

namespace TavroUtils::Events {

class SequenceMouseEvent : public GenericMouseEvent<Visual::ObjectSequence> {
public:
    static void describe(eng::Describe<SequenceMouseEvent>& d) {
        d.base<GenericMouseEvent<Visual::ObjectSequence>>();
    }
};

class NumberDisplayMouseEvent : public GenericMouseEvent<Visual::ObjectSequenceNumberDisplay> {
public:
    static void describe(eng::Describe<NumberDisplayMouseEvent>& d) {
        d.base<GenericMouseEvent<Visual::ObjectSequenceNumberDisplay>>();
    }
};

}  // namespace TavroUtils::Events
