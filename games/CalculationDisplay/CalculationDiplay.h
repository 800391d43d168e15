#pragma once
// A written addition or subtraction drawn from its text: "12+5" shows the two operands and
// the sign, and with HasResult "12+5=17" shows the result on a third display too (unless
// hideResult). Writing setCalculation draws at once. Otherwise the text in `_Calculation`
// is drawn in the next frame once it is complete (a text being typed, "12+" or "12+5=",
// waits), and that drawing also tells in `hasTrecere` whether the operation carries or
// borrows in some column.
//
// A text written through setCalculation is parsed as it is: one that is not number, sign,
// number (and "=" and number with HasResult) throws std::invalid_argument naming the text.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "games/CalculationDisplay/Calculation.h"
#include "games/CalculationDisplay/NumberDisplay.h"

namespace Games {

class CalculationDiplay : public eng::Component {
public:
    bool HasResult = false;
    // First operand, second operand and, with HasResult, the result.
    std::vector<eng::Ref<NumberDisplay>> calcElements;
    eng::Ref<eng::SpriteRenderer> operatorRenderer;
    // 0 the plus sign, 1 the minus sign.
    std::vector<eng::Ref<eng::Sprite>> operators;
    bool _hideResult = false;
    bool hasTrecere = false;
    bool isValid = false;
    int _Result = 0;
    std::string _Calculation;
    std::string OldCalculation;

    const std::string& calculation() const { return _Calculation; }
    void setCalculation(std::string text);
    bool hideResult() const { return _hideResult; }
    void setHideResult(bool hide);
    int Result() const { return _Result; }

    // The carry test on the text shown; throws std::logic_error "Wait for first render"
    // before the first drawing.
    bool HasTrecerePesteOrdin() const;
    // True when some column of the operation, both operands written to the places of the
    // longer one, adds up to more than 9 (an addition) or takes a larger digit from a
    // smaller one (a subtraction).
    static bool HasTrecerePesteOrdin(const Calculation& calculation);

    static void describe(eng::Describe<CalculationDiplay>& d) {
        d.field("HasResult", &CalculationDiplay::HasResult)
            .field("calcElements", &CalculationDiplay::calcElements)
            .field("operatorRenderer", &CalculationDiplay::operatorRenderer)
            .field("operators", &CalculationDiplay::operators)
            .field("_hideResult", &CalculationDiplay::_hideResult)
            .field("_Calculation", &CalculationDiplay::_Calculation);
    }

protected:
    void update() override;

private:
    Calculation parse() const;
    bool complete() const;
    void draw();
};

}  // namespace Games
