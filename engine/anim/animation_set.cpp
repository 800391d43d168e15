/*
 * Turns the JSON text of an animation into states, each holding tracks of timed values and a list
 * of timed events, and samples a track at a given time. loadFromFile reads the text and passes it
 * to parse, which builds each state through readTrack and readEvent. Keys are sorted by time and a
 * track without keys is refused while reading; sample relies on both. Bad input throws inside
 * parse, and loadFromFile turns that into a null result with a message.
 */
#include "engine/anim/animation_set.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/registry.h"

namespace eng {
namespace {

using nlohmann::json;

// The value codecs of scene files read vectors and colours the same way here.
class NoReferences : public LoadContext {
public:
    // The codecs need a context even for plain values. Each lookup here throws, so a value that
    // asks for an object, a template or an asset is refused.
    void resolveObject(const std::string&, std::function<void(Object*)>) override {
        throw FieldError("animations cannot refer to objects");
    }
    Template findTemplate(const Json&) override {
        throw FieldError("animations cannot name templates");
    }
    AssetStore& assets() override { throw FieldError("animations cannot load assets"); }
};

// The property's kind picks the codec, and the result goes into the four floats or, for Text, into
// the string. What the kind does not use keeps its zero or empty default.
AnimatedValue readValue(AnimatedKind kind, const Json& v) {
    NoReferences ctx;
    AnimatedValue out;
    switch (kind) {
        case AnimatedKind::Number: {
            float f = 0;
            FieldCodec<float>::read(v, f, ctx);
            out.v[0] = f;
            break;
        }
        case AnimatedKind::Vector: {
            Vec3 p;
            FieldCodec<Vec3>::read(v, p, ctx);
            out = {{p.x, p.y, p.z, 0}, {}};
            break;
        }
        case AnimatedKind::Colour: {
            Color c;
            FieldCodec<Color>::read(v, c, ctx);
            out = {{c.r, c.g, c.b, c.a}, {}};
            break;
        }
        case AnimatedKind::Flag: {
            bool b = false;
            FieldCodec<bool>::read(v, b, ctx);
            // Stored as 1 or 0 because the value holds only floats and text; the "active" property
            // compares it with 0.5.
            out.v[0] = b ? 1.0f : 0.0f;
            break;
        }
        case AnimatedKind::Text:
            FieldCodec<std::string>::read(v, out.text, ctx);
            break;
    }
    return out;
}

float readTime(const Json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("t") || !j["t"].is_number())
        throw std::runtime_error(where + ": needs a time \"t\"");
    return j["t"].get<float>();
}

AnimationEvent readEvent(const Json& j, const std::string& where) {
    AnimationEvent event;
    event.time = readTime(j, where);
    event.method = j.value("method", "");
    if (event.method.empty()) throw std::runtime_error(where + ": an event needs a \"method\"");
    const Json& a = j.contains("argument") ? j["argument"] : Json();
    // A missing argument and an explicit null end here alike, leaving the event's argument as it
    // was constructed.
    if (a.is_null()) return event;
    if (a.is_string()) {
        event.argument = a.get<std::string>();
    } else if (a.is_boolean()) {
        event.argument = a.get<bool>();
    } else if (a.is_number_integer()) {
        // Tested before is_number, which is also true for integers: 3 is kept as an int, 3.0 as a
        // float.
        event.argument = a.get<int>();
    } else if (a.is_number()) {
        event.argument = a.get<float>();
    } else if (a.is_object() && a.size() == 1 && a.contains("ref") && a["ref"].is_string()) {
        // Only the path is stored; no object is looked up while reading.
        event.objectPath = a["ref"].get<std::string>();
    } else {
        throw std::runtime_error(where +
                                 ": an event's argument must be a string, a number, a boolean "
                                 "or { \"ref\": path }");
    }
    return event;
}

AnimationTrack readTrack(const Json& j, const std::string& where) {
    AnimationTrack track;
    if (!j.is_object()) throw std::runtime_error(where + ": a track must be an object");
    track.path = j.value("path", "");
    track.propertyName = j.value("property", "");
    // The track keeps a pointer into the property table, so a property must be registered before a
    // file that uses it is parsed.
    track.property = findAnimatedProperty(track.propertyName);
    if (!track.property)
        throw std::runtime_error(where + ": unknown property \"" + track.propertyName + "\"");
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        throw std::runtime_error(where + ": needs at least one key");
    for (const Json& k : j["keys"]) {
        AnimationKey key;
        key.time = readTime(k, where);
        if (!k.contains("value")) throw std::runtime_error(where + ": a key needs a \"value\"");
        try {
            key.value = readValue(track.property->kind, k["value"]);
        } catch (const FieldError& e) {
            // Adds the state and the track's index, counted from 0, to the codec's message.
            throw std::runtime_error(where + ": " + e.what());
        }
        track.keys.push_back(std::move(key));
    }
    // Keys may be written in any order. The stable sort keeps keys with equal times in file order,
    // which decides the value on each side of a jump.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    return track;
}

}  // namespace

// Times outside the keys hold the first or last value. Between them the two neighbouring keys are
// blended, except for Flag and Text, which keep the earlier key's value until the next key is
// reached.
AnimatedValue AnimationTrack::sample(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two returns above ensure that it exists and has a
    // key before it. With keys at 0, 1, 1 and 2, time 1 gives the key at 2, so the second key at 1
    // is the earlier neighbour.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    const bool stepped =
        property->kind == AnimatedKind::Flag || property->kind == AnimatedKind::Text;
    if (stepped || b.time <= a.time) return a.value;
    // The share of the way from a to b: with keys at 0 and 2 and time 0.5 it is 0.25, so values 10
    // and 20 give 12.5.
    const float u = (time - a.time) / (b.time - a.time);
    AnimatedValue out;
    for (int i = 0; i < 4; ++i) out.v[i] = a.value.v[i] + (b.value.v[i] - a.value.v[i]) * u;
    return out;
}

// Returns the first match; parse accepts repeated names, so a later state with the same name is
// not found here. The pointer is into the set and must not outlive it.
const AnimationState* AnimationSet::find(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

std::unique_ptr<AnimationSet> AnimationSet::parse(const std::string& text) {
    const Json doc = Json::parse(text);
    auto set = std::make_unique<AnimationSet>();
    if (!doc.is_object() || !doc.contains("states") || !doc["states"].is_array())
        throw std::runtime_error("an animation file needs \"states\"");
    for (const Json& s : doc["states"]) {
        AnimationState state;
        state.name = s.value("name", "");
        if (state.name.empty()) throw std::runtime_error("a state needs a \"name\"");
        const std::string where = "state \"" + state.name + "\"";
        state.duration = s.value("duration", 1.0f);
        // Zero is refused as well as negative lengths; a state that gives no duration gets 1.
        if (state.duration <= 0)
            throw std::runtime_error(where + ": the duration must be positive");
        state.loop = s.value("loop", false);
        for (std::size_t i = 0; i < s.value("tracks", Json::array()).size(); ++i)
            state.tracks.push_back(
                readTrack(s["tracks"][i], where + ", track " + std::to_string(i)));
        for (const Json& e : s.value("events", Json::array()))
            state.events.push_back(readEvent(e, where));
        std::stable_sort(
            state.events.begin(), state.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        set->states_.push_back(std::move(state));
    }
    // Without a "defaultState" the first state in the file is used. A file with an empty state
    // list gets an empty name, which skips the check below.
    set->defaultState_ =
        doc.value("defaultState", set->states_.empty() ? "" : set->states_[0].name);
    if (!set->defaultState_.empty() && !set->find(set->defaultState_))
        throw std::runtime_error("the default state \"" + set->defaultState_ + "\" does not exist");
    return set;
}

std::unique_ptr<AnimationSet> AnimationSet::loadFromFile(const std::string& fullPath,
                                                         std::string& error) {
    std::string text;
    if (!readTextFile(fullPath, text, error)) return nullptr;
    try {
        // JSON syntax errors and the readers' own errors all derive from std::exception, so both
        // end up in error rather than reaching the caller as exceptions.
        return parse(text);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace eng
