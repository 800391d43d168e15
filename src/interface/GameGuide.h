#pragma once
// Shows a child who does not read what a game wants (templates/GameFrame.json carries it
// on every game's frame). Each phase of a game has a spoken instruction: the frame's
// `instructions[phase]`, said on "VOICE" from "sounds/phases/" + scene + "_" + phase +
// ".wav" (tools/make-sounds makes them from the texts), the first one right after the
// title. When the child has made no useful tap for `idleSeconds` since the game opened,
// the start of a phase or the last useful tap, the hand demonstrates the game's next right
// move (MainGameScript::nextRightMove) on the real pieces, twice: it moves to each piece
// and taps it, holds it, or draws the finger along the way, and the instruction is said
// again (unless it is still being said). The wait counts only while the game takes taps:
// not while the input is held off (the loading screen, a game's wait) or while the game
// has no move open.
//
//   "overrides": { "title": "Robotul socotitor",
//                  "instructions": ["Atinge cifrele rezultatului.", "Lovește robotul!"] }

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "src/interface/RightMove.h"

namespace TavroUtils::Sound {
class AudibleSound;
class SoundClip;
}  // namespace TavroUtils::Sound

namespace TavroUtils::Interface {

class MainGameScript;

class GameGuide : public eng::Component {
public:
    // Set per game: what each phase asks, in words for a six-year-old.
    std::vector<std::string> instructions;
    // Set in the template: the hand, whose origin is its fingertip.
    eng::Ref<eng::Object> hand;
    float idleSeconds = 6;

    // The clip of a phase's instruction for `scene`.
    static std::string voicePath(const std::string& scene, int phase);

    // The game went forward: the wait starts again and a demonstration under way ends.
    void usefulTap();
    // A new phase: its instruction is said and the wait starts again.
    void newPhase(int phase);
    // Shows the next right move now (when one is open) and says the instruction again.
    void demonstrate();

    int phase() const { return phase_; }
    bool demonstrating() const { return demonstrating_; }
    // The move being shown, while demonstrating.
    const RightMove& shownMove() const { return move_; }
    // Whether the hand is pressing down now, and where its fingertip is.
    bool pressing() const { return pressing_; }
    eng::Vec3 fingertip() const;
    // Useful taps so far, and whether an instruction is being said.
    int usefulTaps() const { return usefulTaps_; }
    bool saying() const;

    static void describe(eng::Describe<GameGuide>& d) {
        d.field("instructions", &GameGuide::instructions)
            .field("hand", &GameGuide::hand)
            .field("idleSeconds", &GameGuide::idleSeconds);
    }

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    // After the title, which the frame says at the end of the first frame.
    eng::Task sayFirstInstruction(float after);
    void say(int phase);
    // The phase's clip on the current sound manager's "VOICE" layer.
    void registerVoice(std::size_t phase);
    bool waitCounts();
    void showHand(bool shown);
    // Places the hand for the demonstration's time `t`; false once it is over.
    bool animate(float t);
    void endDemonstration();

    eng::Ref<MainGameScript> game_;
    std::vector<eng::Ref<eng::AudioClip>> voices_;
    std::vector<std::shared_ptr<Sound::SoundClip>> spoken_;
    std::shared_ptr<Sound::AudibleSound> saying_;
    double sayingUntil_ = 0;
    RightMove move_;
    int phase_ = 0;
    bool firstSaid_ = false;
    float idle_ = 0;
    // The game is asked for its move this often while the wait counts, so that a wait of
    // the game's own (an animation, a flight) does not count as the child's.
    float sinceAsked_ = 0;
    bool demonstrating_ = false;
    bool pressing_ = false;
    float shownFor_ = 0;
    int shownTimes_ = 0;
    int usefulTaps_ = 0;
};

}  // namespace TavroUtils::Interface
