#pragma once
// Named animation states authored in content/animations/NAME.json:
//
//   { "defaultState": "idle_robot",
//     "states": [
//       { "name": "idle_robot", "duration": 1.0, "loop": true,
//         "tracks": [ { "path": "Arm", "property": "localEulerAngles",
//                       "keys": [ { "t": 0, "value": [0, 0, 0] }, { "t": 0.5, "value": [0, 0, 20] }
//                       ] },
//                     { "property": "sprite",
//                       "keys": [ { "t": 0, "value": "sprites/a.svg" }, { "t": 0.5, "value":
//                       "sprites/b.svg" } ] } ],
//         "events": [ { "t": 0.5, "method": "HideRobot" },
//                     { "t": 0.9, "method": "dispatchWithObject", "argument": { "ref": "Arm" } }
//                   ] } ] }
//
// A track's path names a descendant of the animated object ("" or absent: the object
// itself). Numbers, vectors and colours are interpolated linearly between keys; flags and
// texts hold each key's value until the next key. An event's optional argument is a
// string, a number, a boolean or { "ref": path }: the descendant at that path, found when
// the event fires ("": the animated object).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animated_property.h"
#include "engine/core/asset.h"
#include "engine/core/call_argument.h"

namespace eng {

struct AnimationKey {
    float time = 0;
    AnimatedValue value;
};

struct AnimationTrack {
    std::string path;
    std::string propertyName;
    const AnimatedProperty* property = nullptr;
    std::vector<AnimationKey> keys;  // by time

    // The value at `time`; keys before the first and after the last hold.
    AnimatedValue sample(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string method;
    CallArgument argument;                  // none, a string, a number or a boolean
    std::optional<std::string> objectPath;  // instead, an object below the animated one
};

struct AnimationState {
    std::string name;
    float duration = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // by time
};

class AnimationSet : public Asset {
public:
    const AnimationState* find(std::string_view name) const;
    const std::string& defaultState() const { return defaultState_; }
    const std::vector<AnimationState>& states() const { return states_; }

    static std::unique_ptr<AnimationSet> loadFromFile(const std::string& fullPath,
                                                      std::string& error);
    // Reads a document; throws std::runtime_error naming the state and track at fault.
    static std::unique_ptr<AnimationSet> parse(const std::string& text);

private:
    std::string defaultState_;
    std::vector<AnimationState> states_;
};

}  // namespace eng
