/*
 * Runs one tween on its object from settings held in fields. start() may call play(), which builds
 * a tween for the chosen property through make() or makeColour(), applies the shared options and
 * keeps the handle in tween_. kill() uses that handle, both before a replay and when the component
 * is destroyed.
 */
#include "engine/tween/object_tween.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/target_tweens.h"

namespace eng {

ENG_COMPONENT(ObjectTween);

void ObjectTween::describe(Describe<ObjectTween>& d) {
    d.field("property", &ObjectTween::property)
        .field("to", &ObjectTween::to)
        .field("toColor", &ObjectTween::toColor)
        .field("toAlpha", &ObjectTween::toAlpha)
        .field("duration", &ObjectTween::duration)
        .field("delay", &ObjectTween::delay)
        .field("ease", &ObjectTween::ease)
        .field("loops", &ObjectTween::loops)
        .field("loopType", &ObjectTween::loopType)
        .field("relative", &ObjectTween::relative)
        .field("rotateMode", &ObjectTween::rotateMode)
        .field("playOnStart", &ObjectTween::playOnStart)
        .field("onComplete", &ObjectTween::onComplete)
        .method("play", &ObjectTween::play)
        .method("kill", &ObjectTween::kill);
}

void ObjectTween::start() {
    if (playOnStart) play();
}

void ObjectTween::onDestroy() {
    // Stops the tween together with the component that configured it.
    kill();
}

void ObjectTween::play() {
    // A second play() replaces the running tween, so two never compete for the same property
    // through this component.
    kill();
    std::optional<Tween> made = make();
    // Without a suitable target nothing is started, and the earlier tween has already been
    // stopped.
    if (!made) return;
    // The callback holds a checked handle instead of a bare this, so completion does nothing if
    // the component is gone by then.
    Ref<ObjectTween> self(this);
    tween_ = made->setEase(ease)
                 .setDelay(delay)
                 .setLoops(loops, loopType)
                 .setRelative(relative)
                 .onComplete([self] {
                     if (self) callAll(self->onComplete);
                 });
}

void ObjectTween::kill() {
    tween_.kill();
}

std::optional<Tween> ObjectTween::make() {
    Object& o = object();
    switch (property) {
        case TweenProperty::Position:
            return tween::move(o, to, duration);
        case TweenProperty::LocalPosition:
            return tween::localMove(o, to, duration);
        case TweenProperty::Scale:
            return tween::scale(o, to, duration);
        case TweenProperty::Rotation:
            return tween::rotate(o, to, duration, rotateMode);
        case TweenProperty::LocalRotation:
            return tween::localRotate(o, to, duration, rotateMode);
        // Both need a component that has a colour, so the search for one is shared.
        case TweenProperty::Color:
        case TweenProperty::Alpha:
            return makeColour();
    }
    return std::nullopt;
}

std::optional<Tween> ObjectTween::makeColour() {
    // A generic lambda, because the component types differ: each call picks the tween overloads
    // for its own type.
    auto of = [this](auto& target) {
        return property == TweenProperty::Color ? tween::color(target, toColor, duration)
                                                : tween::fade(target, toAlpha, duration);
    };
    const Object& o = object();
    // The order sets the priority and the first match wins: on an object with a sprite renderer
    // and a world text, only the sprite is tweened.
    if (auto* r = o.getComponent<SpriteRenderer>()) return of(*r);
    if (auto* t = o.getComponent<WorldText>()) return of(*t);
    if (auto* g = o.getComponent<ui::Graphic>()) return of(*g);
    if (auto* l = o.getComponent<LineRenderer>()) return of(*l);
    log::warning("ObjectTween on '" + o.path() +
                 "' tweens a colour, but the object has no sprite renderer, world text, UI "
                 "graphic or line renderer");
    return std::nullopt;
}

}  // namespace eng
