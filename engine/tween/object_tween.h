#pragma once
// One tween of its own object set up in a scene file, and the calls made when it
// completes (scene_call.h):
//
//   { "type": "ObjectTween", "property": "Alpha", "toAlpha": 0, "duration": 0.5,
//     "ease": "Linear", "onComplete": [ { "target": "Poof", "component": "TweenCleaner",
//                                         "method": "dispatchEvent" } ] }
//
// "property" names what moves: "Position", "LocalPosition", "Scale" (local), "Rotation" or
// "LocalRotation" (Euler angles in degrees) go to "to"; "Color" goes to "toColor" and
// "Alpha" to "toAlpha", on the object's sprite renderer, world text, UI graphic or line
// renderer (the first found, in that order). "duration" and "delay" (seconds), "ease" (a
// name from ease.h; out-quadratic when absent), "loops" (-1: forever), "loopType",
// "relative" and "rotateMode" mean what they mean in tween.h.
//
// With "playOnStart" (the default) it plays when the component starts. play() plays it
// again from where the object is then, ending the run before without its completion; it
// and kill() are callable by name.

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/scene_call.h"
#include "engine/tween/tween.h"

namespace eng {

enum class TweenProperty { Position, LocalPosition, Scale, Rotation, LocalRotation, Color, Alpha };

constexpr auto enumEntries(TweenProperty) {
    using P = std::pair<std::string_view, TweenProperty>;
    return std::array{P{"Position", TweenProperty::Position},
                      P{"LocalPosition", TweenProperty::LocalPosition},
                      P{"Scale", TweenProperty::Scale},
                      P{"Rotation", TweenProperty::Rotation},
                      P{"LocalRotation", TweenProperty::LocalRotation},
                      P{"Color", TweenProperty::Color},
                      P{"Alpha", TweenProperty::Alpha}};
}

class ObjectTween : public Component {
public:
    TweenProperty property = TweenProperty::Position;
    Vec3 to;
    Color toColor = Color::white();
    float toAlpha = 1;
    float duration = 1;
    float delay = 0;
    Ease ease = DEFAULT_EASE;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    RotateMode rotateMode = RotateMode::Fast;
    bool playOnStart = true;
    std::vector<SceneCall> onComplete;

    void play();
    // Ends the tween where it is, without its completion calls.
    void kill();

    static void describe(Describe<ObjectTween>& d);

protected:
    void start() override;
    void onDestroy() override;

private:
    // The tween of `property`; nothing, after a warning, when the object lacks its target.
    std::optional<Tween> make();
    std::optional<Tween> makeColour();

    Tween tween_;
};

}  // namespace eng
