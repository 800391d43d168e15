#pragma once
// Turns a call from an animation step or a tween's completion into typed events for code.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace TavroUtils::Visual {

class TweenCallbackHelper;

template <class T>
using TweenCallbackDelegate = void(T argument);

class TweenCallbackHelper : public eng::Component {
public:
    eng::Event<TweenCallbackDelegate<eng::Object&>> TweenEventObject;
    eng::Event<TweenCallbackDelegate<const std::string&>> TweenEventString;
    eng::Event<TweenCallbackDelegate<TweenCallbackHelper&>> TweenEventTarget;

    // The target, or this component's own object when the target is absent or destroyed.
    void dispatchWithObject(const eng::Ref<eng::Object>& target);
    void dispatchWithString(const std::string& target);
    void dispatchWithCurrent();

    static void describe(eng::Describe<TweenCallbackHelper>& d) {
        d.method("dispatchWithObject", &TweenCallbackHelper::dispatchWithObject)
            .method("dispatchWithString", &TweenCallbackHelper::dispatchWithString)
            .method("dispatchWithCurrent", &TweenCallbackHelper::dispatchWithCurrent);
    }
};

}  // namespace TavroUtils::Visual
