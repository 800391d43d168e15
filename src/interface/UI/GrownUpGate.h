#pragma once
// The grown-up gate in front of what a child should not reach from the menu (the settings,
// the parents' page, the site, store and folder buttons). A sum of two numbers from 21 to 99
// is written in words ("șaizeci și șapte plus patruzeci și opt"); a grown-up types the
// result's three digits on the keypad (none of them is 0), then holds the green button down
// for holdSeconds while its bar fills. A wrong digit or the close button shuts the gate
// quietly. Letting the green button go early, once the digits are right, empties the bar and
// is a wrong try; the TRIES-th shuts the gate. The sum is written, never spoken, so a child
// who does not read yet cannot pass by listening; the spoken instructions only say what to
// do. Random presses and holds pass about once in 29,000 openings (GrownUpGateTest measures
// it). The stored flag SETTING (on unless stored off) turns the gate off, and then pass()
// goes on at once.

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/interface/UI/InterfaceCanvasElement.h"
#include "src/sound/VoiceLine.h"

namespace TavroUtils::Interface::UI {

class GrownUpGate : public InterfaceCanvasElement {
public:
    static constexpr const char* SETTING = "PARENTS_GATE";
    // Early releases of the green button the gate takes before it shuts.
    static constexpr int TRIES = 3;

    eng::Ref<eng::ui::Text> numberText;
    // The digits typed so far, "_" for those to come.
    eng::Ref<eng::ui::Text> entryText;
    // Element i types the digit i + 1.
    std::vector<eng::Ref<eng::ui::Button>> digitButtons;
    eng::Ref<eng::ui::Button> holdButton;
    // Its right anchor follows the time held.
    eng::Ref<eng::ui::RectTransform> holdFill;
    eng::Ref<eng::ui::Button> closeButton;
    // Said when the gate opens; a missing file only warns.
    std::string instructionsVoice = "sounds/instructions/poarta.wav";
    float holdSeconds = 2;

    // With a gate that is on, opens it and calls then once a grown-up has passed it (never
    // when the gate shuts); without a gate, or with the gate off, calls then at once.
    static void pass(GrownUpGate* gate, std::function<void()> then);
    // The stored setting; on when nothing is stored.
    static bool isOn();
    static void setOn(bool on);
    // "patruzeci și șapte" for 47.
    static std::string inWords(int number);

    // Opens the gate with nothing to do after it.
    void Activate() override;
    // Shuts the gate quietly.
    void closeMe() override;
    // The result of the sum asked, and the sum as written.
    int number() const { return number_; }
    const std::string& question() const { return question_; }
    // Every digit typed right: only the hold is left.
    bool numberTyped() const { return !entered_.empty() && entered_ == std::to_string(number_); }
    // Early releases of the green button since the gate opened.
    int wrongTries() const { return wrongTries_; }

    static void describe(eng::Describe<GrownUpGate>& d) {
        d.base<InterfaceCanvasElement>()
            .field("numberText", &GrownUpGate::numberText)
            .field("entryText", &GrownUpGate::entryText)
            .field("digitButtons", &GrownUpGate::digitButtons)
            .field("holdButton", &GrownUpGate::holdButton)
            .field("holdFill", &GrownUpGate::holdFill)
            .field("closeButton", &GrownUpGate::closeButton)
            .field("instructionsVoice", &GrownUpGate::instructionsVoice)
            .field("holdSeconds", &GrownUpGate::holdSeconds);
    }

protected:
    void awake() override;
    void update() override;

private:
    void open(std::function<void()> then);
    void wire();
    void ask();
    void typed(int digit);
    void heldTooShort();
    void showEntry();
    void showHeld();
    void say();
    void shut();

    std::function<void()> then_;
    int number_ = 0;
    std::string question_;
    std::string entered_;
    float held_ = 0;
    bool holding_ = false;
    int wrongTries_ = 0;
    bool wired_ = false;
    Sound::VoiceLine voice_;
};

// How a gated button goes through the gate it names: with none named (a scene that forgot
// it) the action is refused, and the first refusal is logged with the button's path; a
// button never opens with one tap for want of a gate.
class GatedAction {
public:
    void run(GrownUpGate* gate, const eng::Object& button, std::function<void()> then);

private:
    bool refusalLogged_ = false;
};

}  // namespace TavroUtils::Interface::UI
