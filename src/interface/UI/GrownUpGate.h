#pragma once
// The grown-up gate in front of what a child should not reach from the menu (the settings,
// the parents' page, the site, store and folder buttons). A number from 21 to 99 is written
// in words; a grown-up types its two digits on the keypad, then holds the green button down
// for holdSeconds while its bar fills. A wrong digit or the close button shuts the gate
// quietly. The number is written, never spoken, so a child who does not read yet cannot pass
// by listening; the spoken instructions only say what to do. Letting the button go early
// empties the bar. The stored flag SETTING (on unless stored off) turns the gate off, and
// then pass() goes on at once.

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/interface/UI/InterfaceCanvasElement.h"
#include "src/sound/AudibleSound.h"
#include "src/sound/SoundClip.h"

namespace TavroUtils::Interface::UI {

class GrownUpGate : public InterfaceCanvasElement {
public:
    static constexpr const char* SETTING = "PARENTS_GATE";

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
    int number() const { return number_; }
    // Both digits typed right: only the hold is left.
    bool numberTyped() const { return !entered_.empty() && entered_ == std::to_string(number_); }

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
    void typed(int digit);
    void showEntry();
    void showHeld();
    void say();
    void shut();

    std::function<void()> then_;
    int number_ = 0;
    std::string entered_;
    float held_ = 0;
    bool wired_ = false;
    eng::Ref<eng::AudioClip> voice_;
    std::shared_ptr<Sound::SoundClip> spoken_;
    std::shared_ptr<Sound::AudibleSound> saying_;
};

}  // namespace TavroUtils::Interface::UI
