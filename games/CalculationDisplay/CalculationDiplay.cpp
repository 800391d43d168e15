/*
 * Parses a written operation and hands its numbers and sign to the displays. Text arrives through
 * setCalculation, which draws immediately and lets a parse error reach the caller, or through
 * _Calculation, which update picks up once complete accepts it and whose parse errors it logs.
 * Both paths meet in draw. OldCalculation holds the text last taken up, so update does not draw it
 * again.
 */
#include "games/CalculationDisplay/CalculationDiplay.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace Games {

namespace {

// The whole part must be one int: blanks, a leading plus, trailing characters and values beyond
// int are refused.
int parseNumber(std::string_view part, const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc{} || end != part.data() + part.size())
        throw std::invalid_argument("Not a written operation: \"" + text + "\"");
    return value;
}

// The two sides of `text` around its only `sign`, parsed.
std::pair<int, int> splitAt(std::string_view text, char sign, const std::string& whole) {
    const std::size_t at = text.find(sign);
    // A second sign is refused, so 5-3-1 fails and so does -5-3; -5+3 passes, since its minus goes
    // to parseNumber.
    if (at == std::string_view::npos || text.find(sign, at + 1) != std::string_view::npos)
        throw std::invalid_argument("Not a written operation: \"" + whole + "\"");
    return {parseNumber(text.substr(0, at), whole), parseNumber(text.substr(at + 1), whole)};
}

bool endsWith(const std::string& text, char c) {
    return !text.empty() && text.back() == c;
}

}  // namespace

void CalculationDiplay::setCalculation(std::string text) {
    _Calculation = std::move(text);
    OldCalculation = _Calculation;
    draw();
}

// draw parses the stored text again, so that text must already be a valid operation.
void CalculationDiplay::setHideResult(bool hide) {
    _hideResult = hide;
    draw();
}

Calculation CalculationDiplay::parse() const {
    const bool addition = _Calculation.find('+') != std::string::npos;
    std::string_view operation = _Calculation;
    int result = 0;
    bool resultGiven = false;
    if (HasResult) {
        const auto [before, after] = [&] {
            const std::size_t at = operation.find('=');
            if (at == std::string_view::npos)
                throw std::invalid_argument("Not a written operation: \"" + _Calculation + "\"");
            return std::pair{operation.substr(0, at), operation.substr(at + 1)};
        }();
        // A written result is taken as given: 12+5=99 shows 99.
        result = parseNumber(after, _Calculation);
        resultGiven = true;
        operation = before;
    }
    const auto [nr1, nr2] = splitAt(operation, addition ? '+' : '-', _Calculation);
    if (!resultGiven) result = addition ? nr1 + nr2 : nr1 - nr2;
    return {nr1, nr2, result, addition};
}

void CalculationDiplay::draw() {
    if (calcElements.size() < (HasResult ? 3u : 2u)) {
        eng::log::error("Someting wrong with number diplays");
        return;
    }
    // Parsed before anything is changed: if this throws, the sprites, the numbers and _Result stay
    // as they were.
    const Calculation c = parse();
    const std::size_t sign = c.isAddition ? 0 : 1;
    if (operatorRenderer && sign < operators.size())
        operatorRenderer->setSprite(operators[sign].get());
    _Result = c.nr3;
    if (calcElements[0]) calcElements[0]->setNumber(c.nr1);
    if (calcElements[1]) calcElements[1]->setNumber(c.nr2);
    if (HasResult && calcElements[2]) {
        calcElements[2]->setNumber(c.nr3);
        calcElements[2]->object().setActive(!_hideResult);
    }
    isValid = true;
}

// Tells a finished text from one still being typed, not a right one from a wrong one: 12+x passes
// and is left to parse. With HasResult, 12+5=1 already counts as complete, so it can be drawn
// before the 7 of 12+5=17 arrives.
bool CalculationDiplay::complete() const {
    const std::string& text = _Calculation;
    if (text.empty()) return false;
    if (HasResult && (text.find('=') == std::string::npos || endsWith(text, '='))) return false;
    if (text.find_first_of("+-") == std::string::npos) return false;
    return !endsWith(text, '+') && !endsWith(text, '-');
}

void CalculationDiplay::update() {
    if (calcElements.empty() || operators.empty() || !operatorRenderer) return;
    if (!complete() || _Calculation == OldCalculation) return;
    // Recorded before the attempt, so a text that fails to parse is not tried again every frame.
    OldCalculation = _Calculation;
    try {
        draw();
        hasTrecere = HasTrecerePesteOrdin(parse());
    } catch (const std::invalid_argument& bad) {
        // Authored text, not typed: said once, and the display keeps what it showed.
        eng::log::error(std::string(bad.what()) + " on " + object().name());
    }
}

bool CalculationDiplay::HasTrecerePesteOrdin() const {
    if (!isValid) throw std::logic_error("Wait for first render");
    return HasTrecerePesteOrdin(parse());
}

// No carry or borrow is passed on between columns: the first one from the right always shows in
// its own two digits, as in 99+1, where 9+1 is 10. Padding lines up the places: 47+5 becomes 4,7
// and 0,5, and 7+5 is over 9.
bool CalculationDiplay::HasTrecerePesteOrdin(const Calculation& calculation) {
    const int larger = calculation.nr2 < calculation.nr1 ? calculation.nr1 : calculation.nr2;
    const int places = static_cast<int>(NumberDisplay::NumberToElements(larger, 0).size());
    const std::vector<int> first = NumberDisplay::NumberToElements(calculation.nr1, places);
    const std::vector<int> second = NumberDisplay::NumberToElements(calculation.nr2, places);
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i) {
        if (calculation.isAddition ? first[i] + second[i] > 9 : first[i] < second[i]) return true;
    }
    return false;
}

}  // namespace Games

ENG_COMPONENT(Games::CalculationDiplay);
