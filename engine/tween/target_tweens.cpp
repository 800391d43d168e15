/*
 * Builds colour, alpha and position tweens out of the general makers in tween.h by wrapping a
 * component in a getter and a setter. Both closures hold a Ref and test it on each call, so a
 * component that goes before its object turns the tween into a run without effect: the getter
 * gives a neutral value and the setter does nothing.
 */
#include "engine/tween/target_tweens.h"

#include "engine/core/object.h"

namespace eng::tween {
namespace {

// A colour tween through a target's own getter and setter, ended with its object.
template <class T>
Tween colourOf(T& target, Color end, float seconds) {
    Ref<T> ref(target);
    return to(
        &target.object(), [ref] { return ref ? ref->color() : Color::clear(); },
        [ref](Color c) {
            if (ref) ref->setColor(c);
        },
        end, seconds);
}

// Uses fade instead of to, because fade reads the colour again before each write: red, green and
// blue changed by other code during the run are kept.
template <class T>
Tween alphaOf(T& target, float alpha, float seconds) {
    Ref<T> ref(target);
    return fade(
        &target.object(), [ref] { return ref ? ref->color() : Color::clear(); },
        [ref](Color c) {
            if (ref) ref->setColor(c);
        },
        alpha, seconds);
}

}  // namespace

Tween color(SpriteRenderer& t, Color end, float s) {
    return colourOf(t, end, s);
}
Tween fade(SpriteRenderer& t, float alpha, float s) {
    return alphaOf(t, alpha, s);
}
Tween color(WorldText& t, Color end, float s) {
    return colourOf(t, end, s);
}
Tween fade(WorldText& t, float alpha, float s) {
    return alphaOf(t, alpha, s);
}
Tween color(ui::Graphic& t, Color end, float s) {
    return colourOf(t, end, s);
}
Tween fade(ui::Graphic& t, float alpha, float s) {
    return alphaOf(t, alpha, s);
}

// A line's colour is its two ends' colours, moved together from the start colour's value.
Tween color(LineRenderer& t, Color end, float s) {
    Ref<LineRenderer> ref(t);
    return to(
        &t.object(), [ref] { return ref ? ref->startColor() : Color::clear(); },
        [ref](Color c) {
            if (!ref) return;
            ref->setStartColor(c);
            ref->setEndColor(c);
        },
        end, s);
}

// Both ends of a line fade to the same alpha, keeping their colours.
Tween fade(LineRenderer& t, float alpha, float s) {
    Ref<LineRenderer> ref(t);
    // Only the start colour's alpha is read, so both ends share one path: with ends at 1 and 0.2
    // and a linear fade to 0, both stand at 0.5 halfway.
    return to(
        &t.object(), [ref] { return ref ? ref->startColor().a : 0.0f; },
        [ref](float a) {
            if (!ref) return;
            Color from = ref->startColor(), to = ref->endColor();
            from.a = to.a = a;
            ref->setStartColor(from);
            ref->setEndColor(to);
        },
        alpha, s);
}

// The two coordinates travel as a Vec3, whose third part is dropped again on writing.
Tween anchorPos(ui::RectTransform& t, Vec2 end, float s) {
    Ref<ui::RectTransform> ref(t);
    return to(
        &t.object(), [ref] { return ref ? Vec3(ref->anchoredPosition()) : Vec3{}; },
        [ref](Vec3 v) {
            if (ref) ref->setAnchoredPosition(v.xy());
        },
        Vec3(end), s);
}

}  // namespace eng::tween
