/*
 * Forwards each kind of call to its own event, so listeners subscribe by argument type.
 */
#include "src/visual/TweenCallbackHelper.h"

namespace TavroUtils::Visual {

void TweenCallbackHelper::dispatchWithObject(const eng::Ref<eng::Object>& target) {
    // The event passes a reference, so null must be replaced first.
    eng::Object* o = target.get();
    TweenEventObject.raise(o ? *o : object());
}

void TweenCallbackHelper::dispatchWithString(const std::string& target) {
    TweenEventString.raise(target);
}

void TweenCallbackHelper::dispatchWithCurrent() {
    TweenEventTarget.raise(*this);
}

}  // namespace TavroUtils::Visual

ENG_COMPONENT(TavroUtils::Visual::TweenCallbackHelper);
