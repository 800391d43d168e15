// What a child presses in every game and on the main menu is big enough for a finger and
// clear of the bottom edge, on a 10-inch 16:10 tablet (21.5 cm wide): each listening
// collider and each UI control at least 2 cm across on its smaller side, and its lower
// edge more than 1 cm above the bottom of the picture.
//
// The camera letterboxes the world to 16:9, so the world's width fills the tablet's width.
// The bottom is measured from the picture's edge, not the tablet's: on a 16:9 screen the
// two are the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/pointer_listener.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "src/common/TAVROCam.h"
#include "src/events/MouseEventSystem.h"

namespace {

namespace fs = std::filesystem;

const fs::path CONTENT = fs::path(TAVRO_SOURCE_DIR) / "content";

constexpr float TABLET_WIDTH_CM = 21.5f;
constexpr eng::platform::ScreenSize TABLET{1280, 800};
constexpr float MIN_SIDE_CM = 2.0f;
constexpr float BOTTOM_MARGIN_CM = 1.0f;

// The game scenes, and the main menu the child starts from.
std::vector<std::string> childScenes() {
    std::vector<std::string> scenes{"Interface"};
    for (const auto& entry : fs::directory_iterator(CONTENT / "scenes")) {
        const std::string name = entry.path().stem().string();
        if (name.starts_with("cap") && name.find("game") != std::string::npos)
            scenes.push_back(name);
    }
    std::sort(scenes.begin() + 1, scenes.end());
    return scenes;
}

// A target as the child sees it, in centimetres on the tablet.
struct Target {
    std::string path;
    float width = 0, height = 0;
    float aboveBottom = 0;  // from the bottom of the picture to the target's lower edge
};

std::string describe(const Target& t) {
    std::ostringstream s;
    s.precision(2);
    s << std::fixed << t.path << ": " << t.width << " x " << t.height << " cm, lower edge "
      << t.aboveBottom << " cm above the bottom";
    return s.str();
}

// The part of `r` inside `within`, in centimetres, its bottom measured from `within`'s.
std::optional<Target> visible(std::string path, eng::Rect r, eng::Rect within, float cmPerPixel) {
    const float x0 = std::max(r.x, within.x), x1 = std::min(r.x + r.width, within.x + within.width);
    const float y0 = std::max(r.y, within.y),
                y1 = std::min(r.y + r.height, within.y + within.height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;  // off the screen: nothing to press
    return Target{std::move(path), (x1 - x0) * cmPerPixel, (y1 - y0) * cmPerPixel,
                  (y0 - within.y) * cmPerPixel};
}

bool listens(const eng::Object& object) {
    for (eng::Component* c : object.components())
        if (dynamic_cast<eng::PointerListener2D*>(c)) return true;
    return false;
}

// What the pointer router can hand a tap to: listening colliders in the camera's picture,
// and the controls of the UI over it.
std::vector<Target> tapTargets(eng::Engine& engine) {
    std::vector<Target> targets;
    const eng::platform::ScreenSize screen = eng::platform::screenSize();
    const float cmPerPixel = TABLET_WIDTH_CM / static_cast<float>(screen.width);
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return targets;
    const eng::Rect picture = camera->pixelRect();
    for (eng::Collider2D* collider : engine.findObjectsOfType<eng::Collider2D>()) {
        const eng::Object& object = collider->object();
        if (!object.activeInHierarchy() || !collider->enabled() || !listens(object)) continue;
        const auto bounds = collider->bounds();
        if (!bounds) continue;
        const eng::Vec3 low = camera->worldToScreenPoint({bounds->min.x, bounds->min.y, 0});
        const eng::Vec3 high = camera->worldToScreenPoint({bounds->max.x, bounds->max.y, 0});
        const eng::Rect onScreen{low.x, low.y, high.x - low.x, high.y - low.y};
        if (auto t = visible(object.path(), onScreen, picture, cmPerPixel)) targets.push_back(*t);
    }
    const eng::Rect whole{0, 0, static_cast<float>(screen.width),
                          static_cast<float>(screen.height)};
    for (eng::ui::Selectable* control : engine.findObjectsOfType<eng::ui::Selectable>()) {
        if (!control->object().activeInHierarchy() || !control->enabled() ||
            !control->interactable())
            continue;
        const auto* rect = control->object().getComponent<eng::ui::RectTransform>();
        if (!rect) continue;
        if (auto t = visible(control->object().path(), rect->screenRect(), whole, cmPerPixel))
            targets.push_back(*t);
    }
    return targets;
}

class TabletTest : public ::testing::Test {
protected:
    TabletTest() : before_(eng::platform::screenSize()) { eng::platform::setScreenSize(TABLET); }
    ~TabletTest() override { eng::platform::setScreenSize(before_); }

    const Target* find(const std::vector<Target>& targets, const std::string& path) {
        for (const Target& t : targets)
            if (t.path == path) return &t;
        return nullptr;
    }

    eng::platform::ScreenSize before_;
    eng::Engine engine{eng::EngineOptions{CONTENT, 7}};
};

using TapTargetsMeasureTest = TabletTest;

// The measure itself, on a camera and a canvas made here: a key of 1.8 units is 2 cm on
// the tablet, a key at the bottom of the picture is 0 cm above it, a collider nobody
// listens to is no target, and a control is measured in the screen's pixels.
TEST_F(TapTargetsMeasureTest, MeasuresTargetsInTheTabletsCentimetres) {
    eng::Object& camera = engine.createObject("Main Camera");
    camera.transform().setPosition({0, 0, -10});
    camera.addComponent<eng::Camera>().setOrthographicSize(5.4f);
    camera.addComponent<TavroUtils::Common::TAVROCam>();
    auto key = [&](const std::string& name, eng::Vec3 at, bool listening) {
        eng::Object& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<eng::CircleCollider2D>().setRadius(0.9f);
        if (listening) o.addComponent<TavroUtils::Events::MouseEventSystem>();
    };
    key("Key", {0, 0, 0}, true);
    key("Low", {-5, -4.5f, 0}, true);
    key("Wall", {5, 0, 0}, false);
    eng::Object& dialog = engine.createObject("Dialog");
    dialog.addComponent<eng::ui::RectTransform>();
    const auto& canvas = dialog.addComponent<eng::ui::Canvas>();
    eng::Object& ok = engine.createObject("Ok", &dialog);
    ok.addComponent<eng::ui::RectTransform>().setSizeDelta({100, 60});
    ok.addComponent<eng::ui::Image>();
    ok.addComponent<eng::ui::Button>();
    engine.step(0.02f);

    const std::vector<Target> targets = tapTargets(engine);
    EXPECT_EQ(targets.size(), 3u);
    EXPECT_EQ(find(targets, "Wall"), nullptr);
    const Target* k = find(targets, "Key");
    ASSERT_NE(k, nullptr);
    EXPECT_NEAR(k->width, 1.8f * TABLET_WIDTH_CM / 19.2f, 0.01f);
    EXPECT_NEAR(k->height, k->width, 0.01f);
    const Target* low = find(targets, "Low");
    ASSERT_NE(low, nullptr);
    EXPECT_NEAR(low->aboveBottom, 0, 0.01f);
    const Target* button = find(targets, "Dialog/Ok");
    ASSERT_NE(button, nullptr);
    const float cmPerUnit = canvas.scaleFactor() * TABLET_WIDTH_CM / TABLET.width;
    EXPECT_NEAR(button->width, 100 * cmPerUnit, 0.01f);
    EXPECT_NEAR(button->height, 60 * cmPerUnit, 0.01f);
}

class TapTargetsTest : public TabletTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(TapTargetsTest, EveryTargetIsAFingerWideAndClearOfTheBottomEdge) {
    ASSERT_TRUE(engine.loadSceneNow(GetParam()));
    // The games wire their pieces for taps as they start and bring some in as they play: a
    // target is judged at its largest while it is in the picture (it may fly in from an
    // edge), and where it is when first seen for the bottom edge (a piece may leave the
    // picture through it).
    std::map<std::string, Target> largest, first;
    for (float t = 0; t < 4; t += 0.02f) {
        engine.step(0.02f);
        for (const Target& target : tapTargets(engine)) {
            first.try_emplace(target.path, target);
            auto seen = largest.try_emplace(target.path, target).first;
            if (std::min(target.width, target.height) >
                std::min(seen->second.width, seen->second.height))
                seen->second = target;
        }
    }
    ASSERT_FALSE(largest.empty()) << "nothing to press in " << GetParam();
    for (const auto& [path, t] : largest)
        EXPECT_GE(std::min(t.width, t.height), MIN_SIDE_CM)
            << GetParam() << ", too small for a finger: " << describe(t);
    for (const auto& [path, t] : first)
        EXPECT_GT(t.aboveBottom, BOTTOM_MARGIN_CM)
            << GetParam() << ", along the bottom edge: " << describe(t);
}

INSTANTIATE_TEST_SUITE_P(Content, TapTargetsTest, ::testing::ValuesIn(childScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
