/*
 * Names the easing curves, declares the function that computes them and lists their names as text.
 * A new curve needs an enumerator, a case in evaluate() and a line in enumEntries(); without the
 * case it would run as linear.
 */
#pragma once
// Easing functions on normalised time: evaluate(e, 0) == 0 and evaluate(e, 1) == 1.

#include <array>
#include <string_view>
#include <utility>

namespace eng {

// Linear plus ten families, each as an In, Out and InOut form: slow at the start, at the end, or
// at both.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The easing used where none is given: out-quadratic.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// Time outside 0 to 1 is held at the nearer end. The result may leave that range in between, as
// the Back and Elastic curves overshoot.
float evaluate(Ease ease, float t);

// Names for content files: "Linear", "OutBounce", ...
constexpr auto enumEntries(Ease) {
    using P = std::pair<std::string_view, Ease>;
    // The array's length is deduced from the list, so a forgotten enumerator compiles without
    // complaint and merely has no name here.
    return std::array{
        P{"Linear", Ease::Linear},           P{"InSine", Ease::InSine},
        P{"OutSine", Ease::OutSine},         P{"InOutSine", Ease::InOutSine},
        P{"InQuad", Ease::InQuad},           P{"OutQuad", Ease::OutQuad},
        P{"InOutQuad", Ease::InOutQuad},     P{"InCubic", Ease::InCubic},
        P{"OutCubic", Ease::OutCubic},       P{"InOutCubic", Ease::InOutCubic},
        P{"InQuart", Ease::InQuart},         P{"OutQuart", Ease::OutQuart},
        P{"InOutQuart", Ease::InOutQuart},   P{"InQuint", Ease::InQuint},
        P{"OutQuint", Ease::OutQuint},       P{"InOutQuint", Ease::InOutQuint},
        P{"InExpo", Ease::InExpo},           P{"OutExpo", Ease::OutExpo},
        P{"InOutExpo", Ease::InOutExpo},     P{"InCirc", Ease::InCirc},
        P{"OutCirc", Ease::OutCirc},         P{"InOutCirc", Ease::InOutCirc},
        P{"InBack", Ease::InBack},           P{"OutBack", Ease::OutBack},
        P{"InOutBack", Ease::InOutBack},     P{"InElastic", Ease::InElastic},
        P{"OutElastic", Ease::OutElastic},   P{"InOutElastic", Ease::InOutElastic},
        P{"InBounce", Ease::InBounce},       P{"OutBounce", Ease::OutBounce},
        P{"InOutBounce", Ease::InOutBounce},
    };
}

}  // namespace eng
