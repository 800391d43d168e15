#pragma once
// A whole number drawn with one digit sprite per place, most significant place first.
// Leading zeros are hidden; a number whose places are all 0 shows a 0 in every place. A
// number with more places than renderers is refused with an error line and the display
// stays as it was. With `alignLeft` the digits start at the first renderer and the places
// left over at the end stay empty, for a number written after a sign ("299 - 47", not
// "299 -  47"); with `centred` too, the whole display moves by half the places left over,
// so that a number between two signs has as much room on either side ("954 − 20 =", not
// "954−20  ="). Writing setNumber draws at once; writing `_Number` draws in the next
// frame (so a new display draws on its first frame).

#include <climits>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace Games {

class NumberDisplay : public eng::Component {
public:
    // One per decimal place, most significant first.
    eng::KeptVector<eng::Ref<eng::SpriteRenderer>> renderers;
    // The picture of each digit, index = digit.
    eng::KeptVector<eng::Ref<eng::Sprite>> numberSprites;
    int _Number = 0;
    int OldNumber = INT_MIN;
    bool alignLeft = false;
    bool centred = false;

    int number() const { return _Number; }
    void setNumber(int value);

    // The decimal digits of `number` (of its magnitude), most significant first, padded on
    // the left with zeros to `expectedLenght` places; a longer number keeps all its digits.
    static std::vector<int> NumberToElements(int number, int expectedLenght);

    static void describe(eng::Describe<NumberDisplay>& d) {
        d.field("renderers", &NumberDisplay::renderers)
            .field("numberSprites", &NumberDisplay::numberSprites)
            .field("_Number", &NumberDisplay::_Number)
            .field("alignLeft", &NumberDisplay::alignLeft)
            .field("centred", &NumberDisplay::centred);
    }

protected:
    void update() override;

private:
    void draw();
    // With `centred`: the display's own place, and its move for `unused` places.
    void centre(int unused);

    std::optional<eng::Vec3> home_;
};

}  // namespace Games
