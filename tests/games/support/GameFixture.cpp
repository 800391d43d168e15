/*
 * Runs one game of the book headless inside a test, in a temporary folder of its own. The
 * constructor builds the host and a hand that plays through it, and openGame must come before
 * anything that reads the game's script. Simulated time then advances through run, which after
 * each engine step records the game's end and feeds the judged look if one is set. The recorded
 * end and outro remain readable once the script is gone.
 */
#include "tests/games/support/GameFixture.h"

#include <stdlib.h>

#include <stdexcept>

#include "engine/audio/audio_source.h"
#include "engine/core/static_reset.h"
#include "engine/input/script_driver.h"
#include "engine/platform/event_pump.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/sound/SoundManager.h"
#include "tests/support/quiet_content.h"

namespace tavro_test {
namespace {

namespace fs = std::filesystem;

// The book's content with only `scene` among its scenes.
fs::path sceneOnlyContent(const fs::path& root, const std::string& scene) {
    const fs::path content = root / "content";
    fs::create_directories(content / "scenes");
    // Links stand in for copies, and removing the folder later deletes the links, not the content
    // they point to.
    for (const auto& entry : fs::directory_iterator(tavro_test::bookContent()))
        if (entry.path().filename() != "scenes")
            fs::create_symlink(entry.path(), content / entry.path().filename());
    fs::create_symlink(tavro_test::bookContent() / "scenes" / (scene + ".json"),
                       content / "scenes" / (scene + ".json"));
    return content;
}

}  // namespace

GameFixture::GameFixture(std::string scene, Content content, std::uint64_t seed)
    : scene_(std::move(scene)) {
    // A fresh process of the book: nothing of an earlier test is left.
    eng::resetStatics();
    // mkdtemp writes the folder's real name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/tavro-game-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
    root_ = pattern;
    tavro::BookOptions options;
    options.headless = true;
    options.contentDir = (content == Content::SceneOnly ? sceneOnlyContent(root_, scene_)
                                                        : tavro_test::bookContent())
                             .string();
    options.dataDir = (root_ / "data").string();
    options.seed = seed;
    options.sdlEvents = true;  // so that tests can touch the screen through SDL's queue
    host_ = std::make_unique<tavro::BookHost>(options);
    // The hand's frames go through run, so an end reached while the hand plays is recorded too.
    hand_.emplace(host_->engine(), host_->pump(), [this] { run(STEP); });
}

GameFixture::~GameFixture() {
    // The host goes before the folder that holds its data; the error code keeps a failed removal
    // from throwing out of the destructor.
    host_.reset();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void GameFixture::openGame() {
    endState_.reset();
    look_.reset();
    ASSERT_TRUE(host_->openScene(scene_)) << scene_;
    engine().step(STEP);
    // In the whole book the game opens as its chapter opens it: through a load.
    using TavroUtils::Interface::Navigation::Navigator;
    // Waits at most 30 simulated seconds; a load still unfinished then goes on to the check for
    // the game component.
    for (int i = 0; i < 30 / STEP && Navigator::getInstance().isLoading(); ++i) engine().step(STEP);
    auto* game = engine().findObjectOfType<TavroUtils::Interface::MainGameScript>();
    ASSERT_NE(game, nullptr) << scene_ << " has no game component";
    script_ = game;
    // What was logged while opening is dropped, so a test starts from an empty log.
    log.clear();
}

void GameFixture::watchEnd() {
    // Only the first end is kept, together with the film requested at that moment.
    if (!endState_ && script_ && script_->endState()) {
        endState_ = script_->endState();
        if (auto config = TavroUtils::Interface::MovieConfig::lastInstance)
            outro_ = config->targetMovie;
    }
}

int GameFixture::plays(const std::string& clip) const {
    const auto sounds = TavroUtils::Sound::SoundManager::getInstance();
    eng::Object* player = sounds ? sounds->DefaultObject() : nullptr;
    if (!player) return 0;
    int n = 0;
    // Sums the starts of the sources whose current clip has this name; without a sound manager or
    // its object the count is 0.
    for (const eng::AudioSource* source : player->getComponents<eng::AudioSource>())
        if (source->clip() && source->clip()->name() == clip)
            n += static_cast<int>(source->starts());
    return n;
}

void GameFixture::run(float seconds) {
    // Rounds to the nearest whole step: 2.6 steps' worth of time runs 3, and less than half a step
    // runs none.
    const int steps = static_cast<int>(seconds / STEP + 0.5f);
    for (int i = 0; i < steps; ++i) {
        engine().step(STEP);
        watchEnd();
        if (look_) look_->frame();
    }
}

JudgedLook& GameFixture::watchJudged(TavroUtils::Interface::Verdict verdict) {
    // A second call replaces the first look, and openGame clears it, so the returned reference
    // lasts only until then.
    return look_.emplace(script(), verdict);
}

void GameFixture::tap(const std::string& path) {
    tapAt(eng::ScriptDriver::screenPointOf(path));
}

void GameFixture::tap(const eng::Object& object) {
    tapAt(GameHand::pointOf(object));
}

void GameFixture::tapAt(eng::Vec2 at) {
    eng::EventPump& pump = host_->pump();
    // Press and release are both queued before the one frame that follows.
    pump.inject(eng::InputEvent::pointerMove(at));
    pump.inject(eng::InputEvent::pointerDown(at));
    pump.inject(eng::InputEvent::pointerUp(at));
    frame();
}

void GameFixture::pressAndRelease(const std::string& path, float held,
                                  std::optional<eng::Vec2> releaseAt) {
    const eng::Vec2 at = eng::ScriptDriver::screenPointOf(path);
    eng::EventPump& pump = host_->pump();
    pump.inject(eng::InputEvent::pointerMove(at));
    pump.inject(eng::InputEvent::pointerDown(at));
    // The press gets a frame of its own, so even with a hold of 0 the release comes in a later
    // one.
    frame();
    run(held);
    const eng::Vec2 up = releaseAt.value_or(at);
    pump.inject(eng::InputEvent::pointerMove(up));
    pump.inject(eng::InputEvent::pointerUp(up));
    frame();
}

GameFixture::Outcome GameFixture::outcome() const {
    // A living script is asked directly; the recorded state answers only after it is gone.
    const std::optional<int> state = script_ ? script_->endState() : endState_;
    if (!state) return Outcome::Playing;
    return *state == 1 ? Outcome::Won : Outcome::Lost;
}

std::string GameFixture::requestedOutro() const {
    if (!outro_.empty()) return outro_;
    auto config = TavroUtils::Interface::MovieConfig::lastInstance;
    return config && outcome() != Outcome::Playing ? config->targetMovie : "";
}

}  // namespace tavro_test
