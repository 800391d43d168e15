#pragma once
// The city coordinates game: four cities, one in each quarter of the map. For each city
// in turn a vertical line slides to the city's x, then a dot slides along it to the
// city's y, and the city's coordinate shows by the line: three digits, none of them 0.
// The child rebuilds it with three rows of buttons (units, tens, hundreds), each row once
// per attempt; with all three used the number is judged. A right number marks the city
// and, once its effect has played, asks the next; a wrong one costs a heart, marks each
// digit's cell right or wrong for a moment and clears the attempt. After the fourth city
// the route through the cities is drawn and the game is won; the last heart lost loses.
//
// The coordinate also shows large beside the child's cells (copyNumbers), to be copied.

#include <array>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/core/template_ref.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "src/gameutil/LifeHUD.h"
#include "src/interface/MainGameScript.h"
#include "src/visual/ObjectSequence.h"
#include "src/visual/TimeCalculator.h"

namespace TavroUtils::Events {
class ParticleSystemEvent;
}

namespace Games::cap5game1 {

class FindCityCoordonates : public TavroUtils::Interface::MainGameScript {
public:
    using Objects = std::vector<eng::Ref<eng::Object>>;
    // Units, tens, hundreds.
    using Digits = std::array<DigitDisplay, 3>;

    eng::Ref<TavroUtils::GameUtil::LifeHUD> lifeHUD;
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> badFX;
    eng::Ref<eng::AudioClip> clickFX;
    eng::Template clickEffectTemplate;
    eng::Template goodEffectTemplate;
    eng::Ref<eng::LineRenderer> lineRenderer;
    eng::Template circleTemplate;
    eng::Ref<eng::Object> line;
    eng::Ref<eng::Object> lineDot;
    eng::Ref<eng::Object> lineNumbersParent;
    Digits lineNumbers;
    Digits rightSideNumbers;
    // The coordinate again, large beside the child's cells; shown with lineNumbersParent.
    eng::Ref<eng::Object> copyNumbersParent;
    Digits copyNumbers;
    // The cells of the child's units, tens and hundreds, marked after a wrong number.
    std::array<eng::Ref<eng::SpriteRenderer>, 3> answerCells;
    // Button i of a row stands for digit i + 1.
    Objects unitati;
    Objects zeci;
    Objects sute;
    eng::Ref<eng::Object> reloadBtn;

    float xLineMin = -8, xLineMax = 3;
    float yCircleMin = -4, yCircleMax = 4;
    float lineMiddlePoint = -2.5f;
    float circleMiddlePoint = 0;
    // How far a city keeps from the lines between the quarters.
    float quarterMargin = 1.5f;
    float timeCalcSpeed = 0.1f;
    int toAsk = 3;

    // Read by tests and scripted play.
    bool canClick = false;
    bool canClickUnitati = true, canClickZeci = true, canClickSute = true;
    std::int32_t asked = -1;
    int currentCoord = 0;
    std::array<float, 4> lineXCoords{};
    std::array<float, 4> circleYCoords{};

    // How long a wrong number stays marked before it clears.
    static constexpr float WRONG_SHOWN_SECONDS = 1.2f;

    static void describe(eng::Describe<FindCityCoordonates>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    enum Row { UNITS = 0, TENS = 1, HUNDREDS = 2 };

    void placeCities();
    void askCity();
    eng::Task slideToCity();
    void pressDigit(Row row, int index);
    void checkNumber();
    // A wrong number stays, each cell marked right or wrong, before the attempt clears.
    eng::Task showWrongDigits();
    // The display of the entered number's digit at `place` (0 the units).
    eng::Object* enteredDigit(int place) const;
    // The same when that digit is wrong, else null.
    eng::Object* wrongDigit(int place) const;
    void onEffectDone();
    void clearNumber();
    void freeRows();
    bool& rowFree(Row row);
    // The asked number's digit for a row.
    int rightDigit(Row row) const;

    TavroUtils::Visual::TimeCalculator timeCalc{1, 0.1f};
    Sfx goodFXClip, badFXClip, clickFXClip;
};

}  // namespace Games::cap5game1
