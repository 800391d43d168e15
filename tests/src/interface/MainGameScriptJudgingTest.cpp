// The kit's judging: a right or a wrong piece seen and heard, and the win that waits for
// the last move.

#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "interface_test_support.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/MainGameScript.h"
#include "src/interface/MovieConfig.h"
#include "src/sound/SoundManager.h"

using namespace TavroUtils::Interface;

namespace {

// Drives the kit's judging on a scene with made-up pieces and reads the outcome from sprite
// colours, transforms and the audio sources' start counts. The derived game makes the base's
// judging calls reachable, and the fixture gives it two named clips and a position in the book.
// Each case then advances the engine step by step, because the looks and the delayed win run over
// frames and not inside the call that starts them.
class JudgingGame : public MainGameScript {
public:
    using MainGameScript::addSfx;
    using MainGameScript::inputPaused;
    using MainGameScript::judgeSounds;
    using MainGameScript::showRight;
    using MainGameScript::showWrong;
    using MainGameScript::winAfter;
};

class JudgingTest : public InterfaceTesting::FlowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.loadSceneNow("Book"));
        ASSERT_TRUE(engine.loadSceneNow("cap2game5"));
        // Entry 2 of the second chapter is made current, so that a win has an outro to ask for.
        // The Book scene comes first because chapters[1] must exist by now.
        InterfacePlayList::ActionList::currentChapterIndex = 1;
        InterfacePlayList::ActionList::chapters[1]->currentIndex = 2;
        game = &engine.createObject("Game").addComponent<JudgingGame>();
        game->judgeSounds(JudgingGame::addSfx(right.get()), JudgingGame::addSfx(wrong.get()));
    }
    // A piece with a sprite of its own and one on a child.
    eng::Object& piece(const std::string& name, eng::Color color) {
        eng::Object& o = engine.createObject(name);
        // Has to match the coordinates in expectAtHome, which compares x with 1 and y with 2.
        o.transform().setPosition({1, 2, 0});
        o.addComponent<eng::SpriteRenderer>().setColor(color);
        engine.createObject("Face", &o).addComponent<eng::SpriteRenderer>().setColor(color);
        return o;
    }
    static eng::Color colorOf(const eng::Object& o) {
        return o.getComponent<eng::SpriteRenderer>()->color();
    }
    // Adds up the starts of the default sound object's sources whose clip has this name. A source
    // without a clip is passed over, and one clip played on several sources is counted across them
    // all.
    unsigned starts(const std::string& clip) const {
        unsigned n = 0;
        for (const auto* source : TavroUtils::Sound::SoundManager::getInstance()
                                      ->DefaultObject()
                                      ->getComponents<eng::AudioSource>())
            if (source->clip() && source->clip()->name() == clip) n += source->starts();
        return n;
    }

    // 2400 samples at 48000 a second on one channel last 0.05 s. The name is what starts()
    // searches for, so it must differ from that of the other clip.
    std::unique_ptr<eng::AudioClip> right =
        eng::AudioClip::fromSamples("right", 48000, 1, std::vector<float>(2400, 0.5f));
    std::unique_ptr<eng::AudioClip> wrong =
        eng::AudioClip::fromSamples("wrong", 48000, 1, std::vector<float>(2400, 0.5f));
    // Set anew in SetUp; the component belongs to its engine object, so nothing here deletes it.
    JudgingGame* game = nullptr;
};

// The alpha is below 1 and the colour is not white, so a look that resets a piece to plain white,
// or drops its alpha, is noticed.
constexpr eng::Color LILAC{0.6f, 0.5f, 1.0f, 0.8f};

// Where the pieces were put, up to the rounding of the moves back and forth.
void expectAtHome(const eng::Object& o) {
    const eng::Vec3 at = o.transform().position();
    EXPECT_NEAR(at.x, 1, 1e-5);
    EXPECT_NEAR(at.y, 2, 1e-5);
    EXPECT_NEAR(o.transform().localScale().x, 1, 1e-5);
}

TEST_F(JudgingTest, AWrongPieceShakesRedWithTheBadSoundAndComesBackAsItWas) {
    eng::Object& p = piece("Key", LILAC);
    game->showWrong(&p);
    EXPECT_EQ(starts("wrong"), 1u);
    EXPECT_EQ(starts("right"), 0u);
    float furthest = 0;
    eng::Color reddest = LILAC;
    // Sampled at every step because the shake passes through the middle: a single sample could
    // find the piece at x = 1 and miss the movement.
    for (int i = 0; i < 8; ++i) {
        steps(1);
        furthest = std::max(furthest, std::abs(p.transform().position().x - 1));
        if (colorOf(p).g < reddest.g) reddest = colorOf(p);
    }
    EXPECT_GT(furthest, 0.05f) << "it shakes";
    // With LILAC the limits are green below 0.2, blue below 0.4 and red above 0.48.
    EXPECT_LT(reddest.g, LILAC.g * 0.4f) << "it flashes red";
    EXPECT_LT(reddest.b, LILAC.b * 0.4f);
    EXPECT_GT(reddest.r, LILAC.r * 0.8f);
    EXPECT_FLOAT_EQ(reddest.a, LILAC.a) << "a fade of the game goes on under the flash";
    // The child is read after the eighth step and compared with the lowest green seen on the
    // parent, so the flash has to be at its deepest by then.
    EXPECT_EQ(p.find("Face")->getComponent<eng::SpriteRenderer>()->color().g, reddest.g);
    EXPECT_EQ(game->judgement().lastPiece(), &p);
    EXPECT_EQ(game->judgement().lastVerdict(), Verdict::Wrong);

    // 18 steps in all, 0.9 s, by which time the look must have ended.
    steps(10);
    EXPECT_EQ(colorOf(p), LILAC);
    expectAtHome(p);
}

TEST_F(JudgingTest, ARightPieceSwellsGreenWithTheGoodSoundAndComesBackAsItWas) {
    eng::Object& p = piece("Card", eng::Color::white());
    game->showRight(&p);
    EXPECT_EQ(starts("right"), 1u);
    steps(6);
    EXPECT_GT(p.transform().localScale().x, 1.1f);
    EXPECT_LT(colorOf(p).r, 0.4f);
    EXPECT_GT(colorOf(p).g, 0.55f);
    steps(10);
    EXPECT_EQ(colorOf(p), eng::Color::white());
    expectAtHome(p);
    EXPECT_EQ(game->judgement().lastVerdict(), Verdict::Right);
}

// A child taps fast: a piece judged again mid-look, and more pieces at once than the looks
// have room for, all end as they were.
TEST_F(JudgingTest, LooksOverLooksAndMorePiecesThanRoomEndWhereThePiecesWere) {
    // The same piece gets three looks, each begun before the last is over. A look that took the
    // tinted colour or shifted place it found as the piece's own would leave it changed for good.
    eng::Object& p = piece("Key", LILAC);
    game->showWrong(&p);
    steps(3);
    game->showWrong(&p);
    steps(2);
    game->showRight(&p);
    std::vector<eng::Object*> many;
    for (int i = 0; i < 40; ++i) many.push_back(&piece("Many" + std::to_string(i), LILAC));
    for (eng::Object* m : many) game->showWrong(m);
    steps(3);
    for (eng::Object* m : many) game->showRight(m);
    eng::Object& gone = piece("Gone", LILAC);
    game->showWrong(&gone);
    // Destroyed with its look just begun, so the steps below also check that a running look copes
    // with its piece being gone.
    eng::destroy(gone);
    game->showWrong(nullptr);  // the sound alone
    // Two for the first piece, 40 for the many, one for the destroyed piece and one for null. The
    // showRight calls play the other clip.
    EXPECT_EQ(starts("wrong"), 44u);
    steps(20);
    for (eng::Object* o : many) {
        SCOPED_TRACE(o->name());
        EXPECT_EQ(colorOf(*o), LILAC);
        expectAtHome(*o);
    }
    EXPECT_EQ(colorOf(p), LILAC);
    expectAtHome(p);
}

// A game that marks the piece done, or moves it on, while its look runs keeps what it did.
TEST_F(JudgingTest, WhatTheGameDoesToThePieceDuringTheLookStays) {
    eng::Object& p = piece("Half", LILAC);
    game->showRight(&p);
    steps(4);
    const eng::Color marked{1, 1, 1, 0.5f};
    // Set after four steps, in the middle of the look. The end of the look must not write the
    // earlier LILAC and scale 1 over these values.
    p.getComponent<eng::SpriteRenderer>()->setColor(marked);
    p.transform().setLocalScale({2, 2, 1});
    eng::Object& q = piece("Fact", LILAC);
    game->showWrong(&q);
    steps(4);
    q.transform().setPosition({5, 2, 0});
    steps(20);
    EXPECT_EQ(colorOf(p), marked);
    EXPECT_NEAR(p.transform().localScale().x, 2, 1e-5);
    EXPECT_NEAR(q.transform().position().x, 5, 1e-5);
    // The game moved this piece but left its colour alone, so only the colour goes back.
    EXPECT_EQ(colorOf(q), LILAC);
}

TEST_F(JudgingTest, AWinAfterTheLastMoveHoldsTheTapsAndEndsAtMostTwoSecondsLater) {
    // The steps until the game has asked for its good outro, at most `most` (its scene may
    // go within the same step).
    auto stepsToEnd = [this](int most) {
        // Cleared so that a config left from an earlier win is not taken for this one. The result
        // is the step count, -1 for a wrong movie and 0 when nothing was asked for in time.
        MovieConfig::lastInstance = nullptr;
        for (int n = 1; n <= most; ++n) {
            steps(1);
            if (MovieConfig::lastInstance)
                return MovieConfig::lastInstance->targetMovie == "c2o5g.mp4" ? n : -1;
        }
        return 0;
    };
    game->winAfter(1);
    EXPECT_TRUE(game->inputPaused());
    EXPECT_EQ(stepsToEnd(40), 20) << "won once the second has gone, in 0.05 s steps";

    // The first win may have left the scene, so the second part loads it again and makes a new
    // game.
    ASSERT_TRUE(engine.loadSceneNow("cap2game5"));
    auto& slow = engine.createObject("Game").addComponent<JudgingGame>();
    slow.winAfter(30);
    // 30 s would be 600 steps; the cap of 2 s makes it 40. The limit of 100 lets a somewhat late
    // win show its own step count instead of 0.
    EXPECT_EQ(stepsToEnd(100), 40) << "at most two seconds";
}

}  // namespace
