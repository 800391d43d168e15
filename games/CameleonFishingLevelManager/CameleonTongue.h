#pragma once
// One level of the chameleon fishing game. While the finger is down a line is drawn from
// the stick: a press that begins on the stick starts a new line (replacing the last one),
// each move of at least 0.3 adds a point, and from the third point on the line has an
// edge collider, a trigger. A good thing the line touches is collected; a bad one cuts the
// line and costs a heart, and the cut ends the stroke too: the next line starts on the
// stick again. One line touching both the stick and the fish wins the level.
//
// Sound requests: 0 bad, 1 good (level won), 2 a thing collected, 3 a line started (the
// press on the stick is heard).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/template_ref.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/render/line_renderer.h"
#include "src/events/ColliderEventSystem.h"
#include "src/visual/ObjectSequence.h"

namespace Games::cap6game3 {

class StickController;

class CameleonTongue : public eng::Component {
public:
    static constexpr int SOUND_LINE_STARTED = 3;

    eng::Event<void(int)> CameleonTongueLevelDone;
    eng::Event<void(int)> DoSound;
    // What the last good or bad sound is about: the fish caught, or the stick whose line a
    // bad thing cut.
    eng::Ref<eng::Object> judged;
    eng::Template goodEffectTemplate;
    eng::Template smileyEffectTemplate;
    eng::Ref<StickController> stickController;
    eng::Ref<eng::Object> stick;
    eng::Ref<TavroUtils::Visual::ObjectSequence> fish;
    // A name holding "good" marks a good thing; any other is bad.
    std::vector<eng::Ref<eng::Object>> waterObjects;
    eng::Color lineColor = eng::Color::white();
    std::vector<eng::Vec2> colliderPoints;
    std::vector<eng::Vec3> pointsList;
    bool canClick = true;
    bool cannotDraw = false;
    bool doneLine = false;
    bool justCreated = true;
    bool drawing = false;
    int lineCount = 0;
    eng::Ref<eng::LineRenderer> line;
    bool stickEntered = false;
    bool fishEntered = false;
    eng::Ref<eng::EdgeCollider2D> edCol;
    eng::Vec3 mousePos;

    static void describe(eng::Describe<CameleonTongue>& d);

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void startLine();
    void addPoint();
    // The line goes, and with it the stroke: the next line starts on the stick.
    void cutLine();
    void won();
    void onStickEntered(TavroUtils::Events::ColliderEventSystem& sender, eng::Collider2D& other);
    void onFishEntered(TavroUtils::Events::ColliderEventSystem& sender, eng::Collider2D& other);
    void onThingEntered(TavroUtils::Events::ColliderEventSystem& sender, eng::Collider2D& other);
    void stopListening(eng::Object& thing);
};

}  // namespace Games::cap6game3
