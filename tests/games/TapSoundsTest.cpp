// Every tap of the child on something tappable is answered at once with a sound on "SFX":
// the good one, the bad one or a click, also a tap that the rules take no further (a piece
// already tried, a tile out of reach, a piece during a wait that does not hold the whole
// screen). One row per game and kind of tap: the game is brought to the row's state
// through its own input where it can be, the thing is tapped, and a sound must have started
// with that tap. A tap the game judges is also seen on its piece (JudgedTap).

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"
#include "games/BirdsSelection/BirdsSelection.h"
#include "games/CalculMatematic/CalculMatematic.h"
#include "games/CameleonFishingLevelManager/CameleonFishingLevelManager.h"
#include "games/CameleonFishingLevelManager/CameleonTongue.h"
#include "games/CameleonGridLevelManager/CameleonGridLevelManager.h"
#include "games/CameleonTongueLevelManager/CameleonTongueGame.h"
#include "games/CameleonTongueLevelManager/CameleonTongueLevelManager.h"
#include "games/CosmosMathCalculation/CosmosMathCalculation.h"
#include "games/CubePoperLevelManager/CubePoperLevelManager.h"
#include "games/FindCityCoordonates/FindCityCoordonates.h"
#include "games/GlobeGame/GlobeGame.h"
#include "games/GolfInTheNight/GolfInTheNight.h"
#include "games/MathDivision/MathDivision.h"
#include "games/MeteoritUniter/MeteoritUniter.h"
#include "games/MoleculeGameMain/MoleculeGameMain.h"
#include "games/MultiplyNumbers/MultiplyNumbers.h"
#include "games/NumbersDivision/NumbersDivision.h"
#include "games/RegionCalc/RegionCalc.h"
#include "games/RobotGeom/RobotGeom.h"
#include "games/RobotMagnetLevelManager/RobotMagnetLevelManager.h"
#include "games/RobotMath/RobotMath.h"
#include "games/RotateGridPoperLevelManager/RotateGridPoperLevelManager.h"
#include "games/StarCatcher/StarCatcher.h"
#include "games/ZentoraMath/ZentoraMath.h"
#include "tests/games/support/GameFixture.h"
#include "tests/games/support/SfxStarts.h"

namespace tavro_test {
namespace {

using Thing = const eng::Object*;

// Finds the component anew at each call, so no row keeps one from an earlier moment. A missing
// component throws, which fails the test with a message where a null pointer would crash it.
template <class G>
G& gameOf(GameHand& hand) {
    G* game = hand.engine().findObjectOfType<G>();
    if (!game) throw std::logic_error("the scene has no such game component");
    return *game;
}

// Turns the -1 of firstOf into null, which the tests report as nothing to tap. An index past the
// end is a mistake in the row and throws.
Thing at(std::span<const eng::Ref<eng::Object>> things, int i) {
    if (i < 0) return nullptr;
    // Negative indexes have returned by now, so the cast to an unsigned size cannot wrap.
    if (static_cast<std::size_t>(i) >= things.size()) throw std::out_of_range("no such thing");
    return things[static_cast<std::size_t>(i)].get();
}

// The thing after one tap on it, for the row that taps it again.
Thing tappedOnce(GameHand& hand, Thing thing) {
    // The thing must not be null here: the tap dereferences it before the test's own null check is
    // reached.
    hand.tap(*thing);
    return thing;
}

// The first index whose thing passes `pick`, or -1.
template <class List, class Pick>
int firstOf(const List& things, Pick pick) {
    // Goes in list order and stops at the first match, so the same state gives the same piece on
    // each run. An empty list gives -1.
    for (std::size_t i = 0; i < things.size(); ++i)
        if (pick(static_cast<int>(i))) return static_cast<int>(i);
    return -1;
}

// -- cap1game1: the asked fact set, its key pressed.
Thing spaceKey(GameHand& hand, int fact,
               int (*key)(const Games::cap1game1::CosmosMathCalculation&)) {
    auto& g = gameOf<Games::cap1game1::CosmosMathCalculation>(hand);
    // Jumps straight to the wanted fact set instead of solving those before it. The key is worked
    // out after this, from the game's own numbers.
    g.operationsIndex->setCurrentChildIndex(static_cast<std::uint32_t>(fact));
    return at(g.padColliders, key(g));
}

// -- cap2game1
using Games::cap2game1::ZentoraMath;
// Gives the index of the first left half whose value equals the first left fact's product, or of
// the first that differs when matching is false. The same index serves for leftBgs, where the half
// is tapped.
int zentoraHalf(const ZentoraMath& g, bool matching) {
    const int p = ZentoraMath::productOf(g.leftNumbers[0]);
    return firstOf(g.robotLeftNumbers, [&](int k) {
        return (ZentoraMath::valueOf(g.robotLeftNumbers[k]) == p) == matching;
    });
}
// The set of the first left fact finished, as the scripted win finishes it.
void finishZentoraSet(GameHand& hand) {
    auto& g = gameOf<ZentoraMath>(hand);
    const int p = ZentoraMath::productOf(g.leftNumbers[0]);
    // The right side has its own order, so the fact is searched by product: for 3 x 4 on the left,
    // it may be 2 x 6 or any other fact that gives 12.
    const int right = firstOf(
        g.rightNumbers, [&](int i) { return ZentoraMath::productOf(g.rightNumbers[i]) == p; });
    const int rightHalf = firstOf(g.robotRightNumbers, [&](int k) {
        return ZentoraMath::valueOf(g.robotRightNumbers[k]) == p;
    });
    // Four taps finish the set: the left fact, its half, the right fact with the same product and
    // its half. Nothing is waited for after the last one, so callers get the game as the set's
    // effect begins.
    hand.tap(*at(g.leftNumbersParents, 0));
    hand.tap(*at(g.leftBgs, zentoraHalf(g, true)));
    hand.tap(*at(g.rightNumbersParents, right));
    hand.tap(*at(g.rightBgs, rightHalf));
}

// -- cap2game2
using Games::cap2game2::MultiplyNumbers;
Thing card(GameHand& hand, bool right) {
    auto& g = gameOf<MultiplyNumbers>(hand);
    // Cards are told apart by their object names, which join the two parts and the result with
    // underscores: 6, 7 and 42 ask for the card "6_7_42".
    const std::string asked = std::to_string(g.firstPartBigNumber) + "_" +
                              std::to_string(g.secondPartBigNumber) + "_" +
                              std::to_string(g.resultPartBigNumber);
    // Hidden cards are passed over for both answers, so the wrong card is also one that can be
    // seen and tapped.
    return at(g.numbers, firstOf(g.numbers, [&](int i) {
                  return g.numbers[static_cast<std::size_t>(i)]->activeSelf() &&
                         (g.numbers[static_cast<std::size_t>(i)]->name() == asked) == right;
              }));
}

// -- cap2game3
using Games::cap2game3::RobotMath;
Thing robot(GameHand& hand, bool right) {
    auto& g = gameOf<RobotMath>(hand);
    // The wrong robot is the one after the good one, wrapping at the end: with four robots and the
    // good one at 3, it is 0. It takes at least two robots for the two to differ.
    return at(g.robots, right ? g.goodRobotIndex
                              : (g.goodRobotIndex + 1) % static_cast<int>(g.robots.size()));
}

// -- cap3game1 and cap3game2: the digits of the result, units first.
Thing resultKey(GameHand& hand, const std::vector<eng::Ref<eng::Object>>& pad, int result,
                int place, bool right) {
    // For 347 the digits are 7, 4 and 3. The last is not reduced by % 10, so it is a single digit
    // only for results below 1000.
    const int digits[] = {result % 10, result / 10 % 10, result / 100};
    // Types the right digits before the wanted place, so that this place is the next to be filled.
    // For 347 and place 2, it taps 7 and 4 and leaves 3 to the caller.
    for (int p = 0; p < place; ++p) hand.tap(*at(pad, digits[p]));
    // Adding one and wrapping at ten gives a key that exists and differs from the right one, even
    // for 9, which becomes 0.
    return at(pad, right ? digits[place] : (digits[place] + 1) % 10);
}
Thing calculKey(GameHand& hand, int place, bool right) {
    auto& g = gameOf<Games::cap3game1::CalculMatematic>(hand);
    // Place 0 taps nothing beforehand; place 2 types two right digits first, so the key given back
    // completes a three-digit answer.
    return resultKey(hand, g.NumPadColider, g.resultat, place, right);
}
Thing birdsKey(GameHand& hand, int place, bool right) {
    auto& g = gameOf<Games::cap3game2::BirdsSelection>(hand);
    return resultKey(hand, g.numPad, g.rezultat, place, right);
}

// -- cap3game3
using Games::cap3game3::RegionCalc;
Thing map(GameHand& hand, int i) {
    // The checked at() throws for an index outside the maps, a negative one included, since the
    // cast makes it huge.
    return &gameOf<RegionCalc>(hand).allMaps.at(static_cast<std::size_t>(i))->object();
}
// A shown choice for the first map, once it is chosen.
Thing choice(GameHand& hand, bool right) {
    auto& g = gameOf<RegionCalc>(hand);
    // Inactive choices are skipped, and the number is compared with the first map's nr3. The
    // caller taps map 0 first; null means that no active choice fits.
    for (const auto& c : g.answerChoices)
        if (c->object().activeSelf() && (c->number() == g.regionCalcs[0].nr3) == right)
            return &c->object();
    return nullptr;
}
void solveFirstMap(GameHand& hand) {
    // The map goes first because the choice is looked up among those active after it is chosen.
    // The function returns straight after the second tap, while the game may still be answering
    // it.
    hand.tap(*map(hand, 0));
    hand.tap(*choice(hand, true));
}
// Every map solved, as the scripted win solves them: the search for the largest is on.
void solveAllMaps(GameHand& hand) {
    auto& g = gameOf<RegionCalc>(hand);
    // Maps and calculations are paired by index: the right choice for allMaps[i] carries
    // regionCalcs[i].nr3.
    for (std::size_t i = 0; i < g.allMaps.size(); ++i) {
        hand.tap(g.allMaps[i]->object());
        for (const auto& c : g.answerChoices)
            if (c->object().activeSelf() && c->number() == g.regionCalcs[i].nr3) {
                hand.tap(c->object());
                // One right choice a map is enough. Leaving the loop also keeps the finger off a
                // second choice that might show the same number.
                break;
            }
        // The next map is tapped only once the game takes clicks again or the limit of 5 runs out;
        // without the wait, the tap could fall into the answer to the last one.
        hand.runUntil([&] { return g.canClick; }, 5);
    }
}

// -- cap4game1: a standing robot whose figure is (or is not) the cannon's.
using Games::cap4game1::RobotGeom;
Thing geomRobot(GameHand& hand, bool right) {
    auto& g = gameOf<RobotGeom>(hand);
    // RobotSequence and robotColliders run in parallel: the figure is read from the first and the
    // thing to tap is taken from the second at the same index. No match gives null by way of -1.
    return at(g.robotColliders, firstOf(g.RobotSequence, [&](int i) {
                  return (static_cast<int>(
                              g.RobotSequence[static_cast<std::size_t>(i)]->CurrentChildIndex()) ==
                          g.tunNumberIndex) == right;
              }));
}

// -- cap4game2: selectable meteors clear of the others, so that a tap reaches them.
using Games::cap4game2::Meteor;
using Games::cap4game2::MeteoritUniter;
std::vector<Meteor*> clearMeteors(GameHand& hand, std::size_t count) {
    std::vector<Meteor*> found;
    // The meteors move, so the search is repeated as the game runs until enough are clear at the
    // same moment, or until the limit of 60.
    hand.runUntil(
        [&] {
            auto& g = gameOf<MeteoritUniter>(hand);
            // Each pass starts from nothing, since a meteor that was clear earlier may be covered
            // or gone by now.
            found.clear();
            for (const auto& m : g.meteorsOnScreen) {
                // Entries may be empty, so each is tested before use. A meteor counts as clear
                // when it is selectable and no other lies closer than 1.1 units, centre to centre.
                bool clear = m && m->Selectable();
                for (const auto& other : g.meteorsOnScreen)
                    if (clear && other && other != m &&
                        (other->transform().position() - m->transform().position()).length() < 1.1f)
                        clear = false;
                if (clear) found.push_back(m.get());
            }
            return found.size() >= count;
        },
        60);
    // Cuts the list to the number asked and does not pad it: three found for two asked gives two,
    // but one found for two stays one. Callers must check the size, as the wait may have run out.
    found.resize(std::min(found.size(), count));
    return found;
}

// -- cap4game3: an atom on the screen that no other molecule covers, made odd or even.
using Games::cap4game3::Atom;
using Games::cap4game3::Molecule_Script;
Thing atom(GameHand& hand, bool odd) {
    Atom* target = nullptr;
    // Waits until some atom is inside the window and uncovered, because the molecules move. If
    // none is by the limit of 30, the target stays null and so does the result.
    hand.runUntil(
        [&] {
            const auto all = hand.engine().findObjectsOfType<Molecule_Script>();
            for (Molecule_Script* m : all)
                for (const auto& a : m->atom) {
                    const eng::Vec3 p = a->transform().position();
                    // The window keeps the tap on the screen, and the test starts from it: an atom
                    // outside is not clear, whatever is near it.
                    bool clear = p.x > -8 && p.x < 8 && p.y > -3.8f && p.y < 3.4f;
                    // Only atoms of other molecules count as cover, at less than 2.1 units. Atoms
                    // of the same molecule may sit closer, so they are left out by comparing the
                    // owners.
                    for (Molecule_Script* other : all)
                        for (const auto& o : other->atom)
                            if (other != m && (o->transform().position() - p).length() < 2.1f)
                                clear = false;
                    if (clear) target = a.get();
                }
            return target != nullptr;
        },
        30);
    // The parity is written in after the choice, so a row need not wait for a clear atom that
    // happens to have the right one: 101 is odd and 100 even.
    if (target) target->nr = odd ? 101 : 100;
    return target ? &target->object() : nullptr;
}

// -- cap5game1: the dot at its city, the rows open.
using Games::cap5game1::FindCityCoordonates;
FindCityCoordonates& cityAsked(GameHand& hand) {
    // Waits for the game to take clicks, up to the limit of 20. The row that taps while the dot
    // travels skips this helper and goes to the digits at once.
    hand.runUntil([&] { return gameOf<FindCityCoordonates>(hand).canClick; }, 20);
    return gameOf<FindCityCoordonates>(hand);
}

// -- cap5game2
using Games::cap5game2::GlobeController;
using Games::cap5game2::GlobeGame;
GlobeController& globe(GameHand& hand, bool players) {
    // The two sides differ by the isPlayersGlobe flag, so the order of the list does not matter. A
    // side with no globe throws at the end, as a reference cannot be null.
    for (const auto& g : gameOf<GlobeGame>(hand).globeControllers)
        if (g->isPlayersGlobe == players) return *g;
    throw std::logic_error("no such globe");
}
// The player's globe sends a quarter: its part tapped.
GlobeController& send(GameHand& hand) {
    GlobeController& own = globe(hand, true);
    // Tapping the part only starts the sending. The target is still to be tapped, on the other
    // globe or, for one row, on this same one.
    hand.tap(*own.partsToClick[0]);
    return own;
}

// -- cap6game1: the tiles of the first level, whose chameleon starts at (0, 0).
Thing tile(GameHand& hand, int row, int col) {
    return gameOf<Games::cap6game1::CameleonGridLevelManager>(hand).currentLevel->grid->getChild(
        {row, col});
}

// -- cap6game5: the scripted taps of the first level won, those of the second level
// popped and the level left to be decided.
using Games::cap6game5::CubePoperLevelManager;
void decideSecondCubeLevel(GameHand& hand) {
    // Reads currentLevel at each use, because the manager moves on to another level while this
    // function runs and a pointer kept from the first would be out of date.
    auto level = [&] { return gameOf<CubePoperLevelManager>(hand).currentLevel; };
    hand.tap(*level()->object().find("BlockA"));
    // Index 1 is the second level. The pointer is tested before canClick is read, so a moment with
    // no current level just keeps the wait going.
    hand.runUntil(
        [&] {
            return gameOf<CubePoperLevelManager>(hand).currentLevelIndex == 1 && level() &&
                   level()->canClick;
        },
        10);
    for (const char* block : {"BlockA", "BlockB"}) {
        hand.tap(*level()->object().find(block));
        // Gives the main cube a moment to start moving after the block has gone; a body still
        // asleep from before would end the next wait at once.
        hand.run(0.2f);
        // The next block is popped when the cube has come to rest, or at once if the level is
        // already decided, which shows as canClick turning false.
        hand.runUntil([&] { return !level()->canClick || level()->mainCubeBody->isAsleep(); }, 6);
    }
    // With both blocks popped, waits for the decision itself, so that the callers tap while the
    // level is closed to clicks.
    hand.runUntil([&] { return !level()->canClick; }, 6);
}

// -- cap6game6: a face whose group is (or is not) large enough to pop.
using Games::cap6game6::RotateGridPoper;
using Games::cap6game6::RotateGridPoperLevelManager;
Thing face(GameHand& hand, bool popping) {
    const RotateGridPoper& level = *gameOf<RotateGridPoperLevelManager>(hand).currentLevel;
    // Scans row by row for the first face that fits. Empty cells and faces showing child 0 are
    // skipped, and a group of three or more counts as one that pops, so a group of two answers the
    // other case.
    for (int r = 0; r < level.grid->rows(); ++r)
        for (int c = 0; c < level.grid->cols(); ++c)
            if (auto* f = level.faceAt(r, c);
                f && f->CurrentChildIndex() != 0 && (level.groupOf(*f).size() >= 3) == popping)
                return &f->object();
    return nullptr;
}

// One row feeds two suites: TapSound takes them all, and JudgedTap those whose name tells a
// verdict. The name is therefore read by code as well as shown, and renaming a row can move it in
// or out of JudgedTap.
struct TapRow {
    const char* scene;
    const char* tap;  // the kind of tap, as the test's name shows it
    // Brings the game to the row's state and gives the thing to tap.
    std::function<Thing(GameHand&)> prepare;

    // GoogleTest finds this friend by its argument type and prints the scene and tap for a failed
    // row instead of raw bytes.
    friend void PrintTo(const TapRow& row, std::ostream* out) {
        *out << row.scene << " " << row.tap;
    }
};

const std::vector<TapRow>& rows() {
    using namespace Games;
    // Built on the first call and kept for the whole run, so both suites read the same rows and
    // the reference stays valid. The prepare functions run later, inside each test, when a scene
    // is loaded.
    static const std::vector<TapRow> all = {
        {"cap1game1", "RightQuotient",
         [](GameHand& h) { return spaceKey(h, 0, [](const auto& g) { return g.getSumaForFO; }); }},
        {"cap1game1", "WrongQuotient",
         [](GameHand& h) {
             return spaceKey(h, 0, [](const auto& g) { return (g.getSumaForFO + 1) % 10; });
         }},
        {"cap1game1", "TensOfTheThirdFact",
         [](GameHand& h) {
             // Fact index 2 is the third set, and the division by ten leaves the tens digit: 24
             // asks for key 2.
             return spaceKey(h, 2, [](const auto& g) { return g.NumberIndexTO / 10; });
         }},

        {"cap1game2", "RightKey",
         [](GameHand& h) {
             auto& g = gameOf<cap1game2::MathDivision>(h);
             // The pad is in digit order, so the expected number itself is the index of its key;
             // one outside the pad would throw in at().
             return at(g.padColliders, g.suma);
         }},
        {"cap1game2", "WrongKeyAgain",
         [](GameHand& h) {
             auto& g = gameOf<cap1game2::MathDivision>(h);
             return tappedOnce(h, at(g.padColliders, (g.suma + 1) % 10));
         }},

        {"cap1game3", "RightKey",
         [](GameHand& h) {
             auto& g = gameOf<cap1game3::NumbersDivision>(h);
             return at(g.PadCiliders, g.quotientOf(g.CurentIndex));
         }},
        {"cap1game3", "WrongKey",
         [](GameHand& h) {
             auto& g = gameOf<cap1game3::NumbersDivision>(h);
             return at(g.PadCiliders, (g.quotientOf(g.CurentIndex) + 1) % 10);
         }},

        {"cap2game1", "Fact",
         [](GameHand& h) { return at(gameOf<ZentoraMath>(h).leftNumbersParents, 0); }},
        {"cap2game1", "RightHalf",
         [](GameHand& h) {
             auto& g = gameOf<ZentoraMath>(h);
             // The fact is tapped first so that the half is tapped with its fact chosen, the state
             // this row is about.
             h.tap(*at(g.leftNumbersParents, 0));
             return at(g.leftBgs, zentoraHalf(g, true));
         }},
        {"cap2game1", "WrongHalf",
         [](GameHand& h) {
             auto& g = gameOf<ZentoraMath>(h);
             h.tap(*at(g.leftNumbersParents, 0));
             return at(g.leftBgs, zentoraHalf(g, false));
         }},
        {"cap2game1", "WrongHalfAgain",
         [](GameHand& h) {
             auto& g = gameOf<ZentoraMath>(h);
             h.tap(*at(g.leftNumbersParents, 0));
             return tappedOnce(h, at(g.leftBgs, zentoraHalf(g, false)));
         }},
        {"cap2game1", "FactDuringTheSetsEffect",
         [](GameHand& h) {
             finishZentoraSet(h);
             // The second fact is given back with no wait, so its tap falls while the finished set
             // is still being shown.
             return at(gameOf<ZentoraMath>(h).leftNumbersParents, 1);
         }},
        {"cap2game1", "FinishedFact",
         [](GameHand& h) {
             finishZentoraSet(h);
             // Here the effect is waited out, so the tap meets a finished fact in a game that
             // takes clicks again, not one that is merely busy.
             h.runUntil([&] { return gameOf<ZentoraMath>(h).canClick; }, 10);
             return at(gameOf<ZentoraMath>(h).leftNumbersParents, 0);
         }},

        {"cap2game2", "RightCard", [](GameHand& h) { return card(h, true); }},
        {"cap2game2", "WrongCard", [](GameHand& h) { return card(h, false); }},
        {"cap2game2", "WrongCardAgain", [](GameHand& h) { return tappedOnce(h, card(h, false)); }},
        {"cap2game2", "CardDuringTheEffect",
         [](GameHand& h) {
             // The wrong card is picked before the right one is tapped, because that tap may
             // change what is asked and so which cards are wrong.
             Thing wrong = card(h, false);
             h.tap(*card(h, true));
             return wrong;
         }},

        {"cap2game3", "RightRobot", [](GameHand& h) { return robot(h, true); }},
        {"cap2game3", "WrongRobot", [](GameHand& h) { return robot(h, false); }},
        {"cap2game3", "WrongRobotAgain",
         [](GameHand& h) { return tappedOnce(h, robot(h, false)); }},
        {"cap2game3", "RobotDuringTheEffect",
         [](GameHand& h) { return tappedOnce(h, robot(h, true)); }},

        {"cap3game1", "FirstDigit", [](GameHand& h) { return calculKey(h, 0, true); }},
        {"cap3game1", "RightLastDigit", [](GameHand& h) { return calculKey(h, 2, true); }},
        {"cap3game1", "WrongLastDigit", [](GameHand& h) { return calculKey(h, 2, false); }},

        {"cap3game2", "FirstDigit", [](GameHand& h) { return birdsKey(h, 0, true); }},
        {"cap3game2", "RightLastDigit", [](GameHand& h) { return birdsKey(h, 2, true); }},
        {"cap3game2", "WrongLastDigit", [](GameHand& h) { return birdsKey(h, 2, false); }},

        {"cap3game3", "Map", [](GameHand& h) { return map(h, 0); }},
        {"cap3game3", "ChosenMapAgain",
         [](GameHand& h) {
             h.tap(*map(h, 0));
             return map(h, 0);
         }},
        {"cap3game3", "RightChoice",
         [](GameHand& h) {
             h.tap(*map(h, 0));
             return choice(h, true);
         }},
        {"cap3game3", "WrongChoice",
         [](GameHand& h) {
             h.tap(*map(h, 0));
             return choice(h, false);
         }},
        {"cap3game3", "ChoiceDuringTheFlight",
         [](GameHand& h) {
             h.tap(*map(h, 0));
             // Both choices are looked up against the state before the flight; the other one is
             // kept and tapped while the right one is on its way.
             Thing other = choice(h, false);
             h.tap(*choice(h, true));
             return other;
         }},
        {"cap3game3", "SolvedMap",
         [](GameHand& h) {
             solveFirstMap(h);
             // Waiting for clicks to open again separates this row from the one that taps during
             // the flight.
             h.runUntil([&] { return gameOf<RegionCalc>(h).canClick; }, 5);
             return map(h, 0);
         }},
        {"cap3game3", "LargestMap",
         [](GameHand& h) {
             solveAllMaps(h);
             // The index is read after the maps are solved, when the search for the largest is on.
             return map(h, gameOf<RegionCalc>(h).currentHighestMapIndex);
         }},
        {"cap3game3", "FoundLargestMapAgain",
         [](GameHand& h) {
             solveAllMaps(h);
             return tappedOnce(h, map(h, gameOf<RegionCalc>(h).currentHighestMapIndex));
         }},

        {"cap4game1", "RightRobot", [](GameHand& h) { return geomRobot(h, true); }},
        {"cap4game1", "WrongRobot", [](GameHand& h) { return geomRobot(h, false); }},
        {"cap4game1", "WrongRobotAgain",
         [](GameHand& h) { return tappedOnce(h, geomRobot(h, false)); }},
        {"cap4game1", "RobotDuringTheShot",
         [](GameHand& h) {
             Thing wrong = geomRobot(h, false);
             h.tap(*geomRobot(h, true));
             return wrong;
         }},

        {"cap4game2", "Meteor",
         [](GameHand& h) {
             const auto found = clearMeteors(h, 1);
             // Running out of time without a clear meteor gives null, and the test then says there
             // was nothing to tap.
             return found.empty() ? nullptr : &found[0]->object();
         }},
        {"cap4game2", "MeteorOfAPairInFlight",
         [](GameHand& h) -> Thing {
             const auto found = clearMeteors(h, 2);
             if (found.size() < 2) return nullptr;
             // Two clear meteors need not match, so the second takes the type of the first before
             // either is tapped. The two taps then select a pair, and the first is tapped once
             // more as it flies.
             found[1]->meteorType = found[0]->meteorType;  // a pair
             h.tap(found[0]->object());
             h.tap(found[1]->object());
             return &found[0]->object();
         }},

        {"cap4game3", "OddAtom", [](GameHand& h) { return atom(h, true); }},
        {"cap4game3", "EvenAtom", [](GameHand& h) { return atom(h, false); }},

        {"cap5game1", "Digit", [](GameHand& h) { return at(cityAsked(h).unitati, 0); }},
        {"cap5game1", "DigitOfATakenRow",
         [](GameHand& h) {
             auto& g = cityAsked(h);
             // The first digit takes the units row; a different digit of the same row is then the
             // one tapped.
             h.tap(*at(g.unitati, 0));
             return at(g.unitati, 1);
         }},
        {"cap5game1", "DigitWhileTheDotTravels",
         [](GameHand& h) { return at(gameOf<FindCityCoordonates>(h).unitati, 0); }},
        {"cap5game1", "Reload", [](GameHand& h) -> Thing { return cityAsked(h).reloadBtn.get(); }},

        {"cap5game2", "OwnGlobesPart",
         [](GameHand& h) -> Thing { return globe(h, true).partsToClick[0].get(); }},
        {"cap5game2", "Target",
         [](GameHand& h) -> Thing {
             send(h);
             // The own globe has sent its part, and the target is the other globe's collider. The
             // next row uses the sender's own collider instead.
             return globe(h, false).selectCollider.get();
         }},
        {"cap5game2", "TheSendingGlobeAsTarget",
         [](GameHand& h) -> Thing { return send(h).selectCollider.get(); }},
        {"cap5game2", "PartDuringAFlight",
         [](GameHand& h) -> Thing {
             GlobeController& own = send(h);
             // Tapping the target starts the flight, and the part returned is the same one that
             // send() tapped.
             h.tap(*globe(h, false).selectCollider);
             return own.partsToClick[0].get();
         }},

        {"cap6game1", "NeighbourTile", [](GameHand& h) { return tile(h, 1, 0); }},
        {"cap6game1", "TileOutOfReach", [](GameHand& h) { return tile(h, 3, 0); }},
        {"cap6game1", "TileDuringAStep",
         [](GameHand& h) {
             // The chameleon starts at (0, 0), so (1, 0) is a legal step. The tile after it is
             // tapped at once, with the step still under way.
             h.tap(*tile(h, 1, 0));
             return tile(h, 2, 0);
         }},
        {"cap6game1", "Replay",
         [](GameHand& h) -> Thing {
             return gameOf<cap6game1::CameleonGridLevelManager>(h).replayButton.get();
         }},

        {"cap6game2", "Disc",
         [](GameHand& h) -> Thing {
             return gameOf<cap6game2::CameleonTongueLevelManager>(h).currentLevel->object().find(
                 "CD");
         }},
        {"cap6game2", "Replay",
         [](GameHand& h) -> Thing {
             return gameOf<cap6game2::CameleonTongueLevelManager>(h).replayButton.get();
         }},

        {"cap6game3", "Stick",
         [](GameHand& h) -> Thing {
             auto& g = gameOf<cap6game3::CameleonFishingLevelManager>(h);
             return g.currentLevel->getComponent<cap6game3::CameleonTongue>()->stick.get();
         }},

        {"cap6game4", "Bat",
         [](GameHand& h) -> Thing {
             return gameOf<cap6game4::GolfInTheNight>(h).baseballBat.get();
         }},
        {"cap6game4", "BatDuringTheSwing",
         [](GameHand& h) -> Thing {
             eng::Object& bat = *gameOf<cap6game4::GolfInTheNight>(h).baseballBat;
             h.tap(bat);
             // The bat is returned right after its first tap, so the test's tap lands within the
             // swing.
             return &bat;
         }},

        {"cap6game5", "Block",
         [](GameHand& h) -> Thing {
             return gameOf<CubePoperLevelManager>(h).currentLevel->object().find("BlockA");
         }},
        {"cap6game5", "BlockOnceTheLevelIsDecided",
         [](GameHand& h) -> Thing {
             decideSecondCubeLevel(h);
             // BlockA and BlockB went in deciding the level, so BlockC is the one still there to
             // tap.
             return gameOf<CubePoperLevelManager>(h).currentLevel->object().find("BlockC");
         }},
        {"cap6game5", "Replay",
         [](GameHand& h) -> Thing { return gameOf<CubePoperLevelManager>(h).replayButton.get(); }},
        {"cap6game5", "ReplayOnceTheLevelIsDecided",
         [](GameHand& h) -> Thing {
             decideSecondCubeLevel(h);
             return gameOf<CubePoperLevelManager>(h).replayButton.get();
         }},

        {"cap6game6", "GroupOfThree", [](GameHand& h) { return face(h, true); }},
        {"cap6game6", "GroupOfFewer", [](GameHand& h) { return face(h, false); }},
        {"cap6game6", "TurnButton",
         [](GameHand& h) {
             return at(gameOf<RotateGridPoperLevelManager>(h).currentLevel->buttons, 0);
         }},
        {"cap6game6", "FaceDuringATurn",
         [](GameHand& h) {
             // The turn is started first and the group is searched straight after, so the face is
             // chosen and tapped with the turn still going on.
             h.tap(*at(gameOf<RotateGridPoperLevelManager>(h).currentLevel->buttons, 0));
             return face(h, true);
         }},
        {"cap6game6", "Replay",
         [](GameHand& h) -> Thing {
             return gameOf<RotateGridPoperLevelManager>(h).replayButton.get();
         }},

        {"cap6game7", "ColourButton",
         [](GameHand& h) {
             return at(gameOf<cap6game7::RobotMagnetLevelManager>(h).currentLevel->buttons, 0);
         }},
        {"cap6game7", "Arrow",
         [](GameHand& h) {
             return at(gameOf<cap6game7::RobotMagnetLevelManager>(h).currentLevel->androidButtons,
                       0);
         }},

        {"cap6game8", "Arrow",
         [](GameHand& h) -> Thing {
             return gameOf<cap6game8::StarCatcher>(h).rocket->leftArrow.get();
         }},
        {"cap6game8", "Jump",
         [](GameHand& h) -> Thing { return h.engine().findObject("Controls/JumpButton"); }},
    };
    return all;
}

// A finger's tap on the thing, pressed in one frame and lifted in the next: whether a sound
// started on "SFX" in either frame (a click may be over a frame later).
bool heardTapOn(GameHand& hand, const eng::Object& thing) {
    // The point is taken once and used for press and lift, so a thing that moves between the two
    // frames does not drag the finger along.
    const eng::Vec2 point = GameHand::pointOf(thing);
    hand.move(point);
    hand.down(point);
    // The watch on sounds is made before the frame that handles the press, so anything left
    // playing from the preparation does not count as an answer.
    const SfxStarts onPress;
    hand.frame();
    const bool pressHeard = onPress.any();
    // The press has been read by now, and a second watch covers the lift alone. Either frame is
    // enough, since some things answer on press and others on release.
    hand.up(point);
    const SfxStarts onRelease;
    hand.frame();
    return pressHeard || onRelease.any();
}

// The row is the test's parameter, and its scene name picks the game that GameFixture loads, so
// each row starts in a fresh game.
class TapSound : public GameFixture, public ::testing::WithParamInterface<TapRow> {
protected:
    TapSound() : GameFixture(GetParam().scene) {}
};

TEST_P(TapSound, StartsASoundOnSfx) {
    const Thing thing = GetParam().prepare(hand());
    ASSERT_NE(thing, nullptr) << "the row's state has nothing to tap";
    // The preparation taps too, so it is checked not to have ended the game; a tap after the win
    // or loss would test something else.
    ASSERT_EQ(outcome(), Outcome::Playing);
    // The path is read before the tap, because the tap may remove the thing or move it in the tree
    // and the failure message still needs its name.
    const std::string path = pathOf(*thing);
    EXPECT_TRUE(heardTapOn(hand(), *thing)) << path << " was tapped without a sound";
}

// Names each test by scene and tap, as in cap1game1_RightQuotient. The pairs must be unique and
// hold letters, digits and underscores alone, or GoogleTest refuses them.
INSTANTIATE_TEST_SUITE_P(Games, TapSound, ::testing::ValuesIn(rows()), [](const auto& info) {
    return std::string(info.param.scene) + "_" + info.param.tap;
});

// -- A judged tap is seen on its piece: a wrong one shakes red, a right one swells green.

using TavroUtils::Interface::Verdict;

// The rows whose tap the game judges: named Right... or Wrong... (a tap "Again" is only
// heard), the molecules' atoms and the rotating grid's groups.
std::optional<Verdict> verdictOf(const TapRow& row) {
    const std::string_view tap = row.tap;
    // This test must come first: WrongHalfAgain also starts with Wrong and would otherwise be
    // taken for a judged tap.
    if (tap.ends_with("Again")) return std::nullopt;
    if (tap.starts_with("Right") || tap == "OddAtom" || tap == "GroupOfThree")
        return Verdict::Right;
    if (tap.starts_with("Wrong") || tap == "EvenAtom" || tap == "GroupOfFewer")
        return Verdict::Wrong;
    // Rows such as Replay, Arrow or FactDuringTheSetsEffect end up here and stay out of JudgedTap.
    return std::nullopt;
}

std::vector<TapRow> judgedRows() {
    std::vector<TapRow> judged;
    // Keeps the order of rows() and copies each judged row, so the second suite owns its
    // parameters.
    for (const TapRow& row : rows())
        if (verdictOf(row)) judged.push_back(row);
    return judged;
}

class JudgedTap : public GameFixture, public ::testing::WithParamInterface<TapRow> {
protected:
    JudgedTap() : GameFixture(GetParam().scene) {}
};

TEST_P(JudgedTap, IsSeenOnItsPiece) {
    // The optional holds a value for every parameter of this suite, because judgedRows() drops the
    // rows without one.
    const Verdict verdict = *verdictOf(GetParam());
    const Thing thing = GetParam().prepare(hand());
    ASSERT_NE(thing, nullptr);
    // Counted after the preparation, which may have made judged taps of its own, so the increase
    // below belongs to this tap.
    const int before = script().judgement().judged();
    // The watch is set before the tap so that the start of the look is not missed. It is held by
    // reference, and its state changes as the game runs.
    const JudgedLook& look = watchJudged(verdict);
    hand().tap(*thing);
    // Without this check, a tap that the game ignored would pass the next line on a verdict left
    // over from an earlier one.
    ASSERT_GT(script().judgement().judged(), before) << pathOf(*thing) << " was not judged";
    EXPECT_EQ(script().judgement().lastVerdict(), verdict);
    // The look takes time to play, so the game runs until it is over, up to the limit of 2;
    // whether it was the right look is judged only then.
    ASSERT_TRUE(hand().runUntil([&] { return look.done(); }, 2));
    EXPECT_TRUE(look.seen());
}

INSTANTIATE_TEST_SUITE_P(Games, JudgedTap, ::testing::ValuesIn(judgedRows()), [](const auto& info) {
    return std::string(info.param.scene) + "_" + info.param.tap;
});

}  // namespace
}  // namespace tavro_test
