/*
 * Asks a written sum and runs a waiting action only after the right digits and a full hold. pass
 * either opens the gate with the action or runs it at once; open draws the sum and resets the
 * attempt, typed checks each digit, and update times the hold. Every way out goes through shut,
 * which drops the action and lets go of the input, so a successful pass takes the action out
 * first.
 */
#include "src/interface/UI/GrownUpGate.h"

#include <algorithm>
#include <array>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "src/data/SettingsFactory.h"

namespace TavroUtils::Interface::UI {

namespace {

constexpr std::array<const char*, 10> UNITS = {"",      "unu",  "doi",   "trei", "patru",
                                               "cinci", "șase", "șapte", "opt",  "nouă"};
constexpr std::array<const char*, 10> TENS = {"",          "zece",      "douăzeci", "treizeci",
                                              "patruzeci", "cincizeci", "șaizeci",  "șaptezeci",
                                              "optzeci",   "nouăzeci"};

}  // namespace

// Takes numbers from 0 to 99 and joins tens and units, so 40 gives "patruzeci". The numbers 1 to
// 19 have no proper form here, which the sum avoids by starting at 21.
std::string GrownUpGate::inWords(int number) {
    const int tens = number / 10, units = number % 10;
    if (units == 0) return TENS[static_cast<std::size_t>(tens)];
    return std::string(TENS[static_cast<std::size_t>(tens)]) + " și " +
           UNITS[static_cast<std::size_t>(units)];
}

bool GrownUpGate::isOn() {
    auto* settings = ::TavroUtils::Data::SettingsFactory::Settings();
    // Stays true when there is no settings store or no stored value, so the gate is on by default.
    bool on = true;
    if (settings && settings->HasCustom(SETTING)) settings->GetCustom(SETTING, on);
    return on;
}

void GrownUpGate::setOn(bool on) {
    if (auto* settings = ::TavroUtils::Data::SettingsFactory::Settings())
        settings->SetCustom(SETTING, on);
}

void GrownUpGate::pass(GrownUpGate* gate, std::function<void()> then) {
    if (gate && isOn()) {
        gate->open(std::move(then));
    } else if (then) {
        then();
    }
}

void GrownUpGate::awake() {
    InterfaceCanvasElement::awake();
    if (!instructionsVoice.empty())
        voice_.load(engine(), instructionsVoice, "instructions for the grown-up gate");
}

void GrownUpGate::wire() {
    for (std::size_t i = 0; i < digitButtons.size(); ++i)
        if (digitButtons[i])
            digitButtons[i]->onClick.add(*this, [this, i] { typed(static_cast<int>(i) + 1); });
    if (closeButton) closeButton->onClick.add(*this, [this] { closeMe(); });
    wired_ = true;
}

void GrownUpGate::Activate() {
    open(nullptr);
}

void GrownUpGate::open(std::function<void()> then) {
    // The handlers are added once, on the first opening; a second set would type each digit twice
    // for one tap.
    if (!wired_) wire();
    then_ = std::move(then);
    // The sum comes before showEntry, which takes the number of places from the result.
    ask();
    entered_.clear();
    held_ = 0;
    holding_ = false;
    wrongTries_ = 0;
    if (numberText) numberText->setText(question_);
    showEntry();
    showHeld();
    blockInput("grown-up gate");
    show(true);
    eng::log::info("Grown-up gate opened");
    say();
}

void GrownUpGate::ask() {
    // A result of three digits from 1 to 9 (the keypad has no 0): 111 to 198. Three digits
    // and the hold leave random presses about one chance in 29,000 an opening.
    constexpr int LOWEST = 21, HIGHEST = 99;
    int result = 0;
    do {
        result = eng::random().range(111, 2 * HIGHEST);
    } while (std::to_string(result).find('0') != std::string::npos);
    // The bounds keep both numbers within 21 to 99: for a result of 150 the first is drawn from 51
    // to 99, which leaves 51 to 99 for the second.
    const int first =
        eng::random().range(std::max(LOWEST, result - HIGHEST), std::min(HIGHEST, result - LOWEST));
    number_ = result;
    question_ = inWords(first) + " plus " + inWords(result - first);
}

void GrownUpGate::typed(int digit) {
    const std::string wanted = std::to_string(number_);
    // Each digit is checked as it comes, so for 115 a 2 typed first shuts the gate at once. A
    // further digit after the third shuts it too.
    if (entered_.size() >= wanted.size() || wanted[entered_.size()] != '0' + digit) {
        shut();
        return;
    }
    entered_ += static_cast<char>('0' + digit);
    showEntry();
}

void GrownUpGate::update() {
    if (!holdButton) return;
    const bool pressed = holdButton->isPressed();
    // Time counts only once the digits are right; a button already held down before that starts
    // from zero.
    if (numberTyped() && pressed) {
        held_ += engine().time().deltaTime;
        holding_ = true;
    } else {
        held_ = 0;
    }
    // holding_ marks a hold that has begun, so one release counts as one wrong try and an idle
    // button as none.
    if (holding_ && !pressed) {
        holding_ = false;
        heldTooShort();
        return;
    }
    showHeld();
    if (held_ < holdSeconds) return;
    // shut clears then_, so the action is moved out before it. It runs last, with the gate already
    // closed and its input block released. It is empty when the gate was opened through Activate.
    auto then = std::move(then_);
    shut();
    eng::log::info("Grown-up gate passed");
    if (then) then();
}

void GrownUpGate::heldTooShort() {
    // The first two short holds keep the typed digits, so the grown-up only has to hold again; the
    // third shuts the gate.
    if (++wrongTries_ >= TRIES) {
        eng::log::info("Grown-up gate shut after " + std::to_string(TRIES) + " short holds");
        shut();
        return;
    }
    showHeld();
}

void GrownUpGate::showEntry() {
    if (!entryText) return;
    std::string shown;
    for (std::size_t i = 0; i < std::to_string(number_).size(); ++i) {
        if (i) shown += ' ';
        // With 115 asked and one digit typed this shows "1 _ _".
        shown += i < entered_.size() ? entered_[i] : '_';
    }
    entryText->setText(shown);
}

void GrownUpGate::showHeld() {
    if (!holdFill) return;
    const float part = holdSeconds > 0 ? std::min(held_ / holdSeconds, 1.0f) : 1.0f;
    holdFill->setAnchorMax({part, 1});
    // An empty bar draws no sliver of its colour.
    holdFill->object().setActive(part > 0);
}

void GrownUpGate::say() {
    voice_.say();
}

void GrownUpGate::closeMe() {
    shut();
}

void GrownUpGate::shut() {
    then_ = nullptr;
    entered_.clear();
    held_ = 0;
    holding_ = false;
    voice_.stop();
    releaseInput();
    show(false);
}

void GatedAction::run(GrownUpGate* gate, const eng::Object& button, std::function<void()> then) {
    // A missing gate is caught here because pass would take it as leave to run the action at once.
    if (gate) {
        GrownUpGate::pass(gate, std::move(then));
        return;
    }
    if (refusalLogged_) return;
    refusalLogged_ = true;
    eng::log::error("'" + button.path() +
                    "' names no grown-up gate (its field \"gate\"): what it opens stays shut");
}

}  // namespace TavroUtils::Interface::UI

ENG_COMPONENT(TavroUtils::Interface::UI::GrownUpGate);
