/*
 * Turns a held pointer into a growing line and reacts to what its collider touches. On each frame
 * update either waits for a stroke to begin on the stick, through startLine, or extends the
 * current one through addPoint. Trigger events do the judging: the stick and fish handlers each
 * set a flag and the second to do so calls won, while a water object is collected or cuts the
 * line. The flags, the points and the collider belong to one line and are reset together.
 */
#include "games/CameleonFishingLevelManager/CameleonTongue.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "games/CameleonFishingLevelManager/StickController.h"

namespace Games::cap6game3 {

using TavroUtils::Events::ColliderEventSystem;

void CameleonTongue::describe(eng::Describe<CameleonTongue>& d) {
    d.field("goodEffectTemplate", &CameleonTongue::goodEffectTemplate)
        .field("smileyEffectTemplate", &CameleonTongue::smileyEffectTemplate)
        .field("stickController", &CameleonTongue::stickController)
        .field("stick", &CameleonTongue::stick)
        .field("fish", &CameleonTongue::fish)
        .field("waterObjects", &CameleonTongue::waterObjects)
        .field("lineColor", &CameleonTongue::lineColor);
}

void CameleonTongue::start() {
    stick->getOrAddComponent<ColliderEventSystem>().TriggerEntered.add(
        this, &CameleonTongue::onStickEntered);
    fish->object().getOrAddComponent<ColliderEventSystem>().TriggerEntered.add(
        this, &CameleonTongue::onFishEntered);
    // Empty entries in waterObjects are skipped, whereas stick and fish must be set.
    for (const auto& thing : waterObjects)
        if (thing)
            thing->getOrAddComponent<ColliderEventSystem>().TriggerEntered.add(
                this, &CameleonTongue::onThingEntered);
}

void CameleonTongue::update() {
    if (cannotDraw) return;
    const eng::Input& input = eng::Input::of(engine());
    // Either button keeps the stroke going. Releasing both leaves the line in view but arms
    // justCreated, so the next press has to start a new line.
    if (!input.button(0) && !input.button(1)) {
        if (drawing) justCreated = true;
        return;
    }
    if (justCreated) {
        // Checked on each held frame; until the stick reports the pointer, nothing is drawn.
        if (!stickController || !stickController->mouseIsOnSun) return;
        startLine();
    }
    if (!line) return;
    const eng::Vec2 screen = input.pointerPosition();
    mousePos = eng::Camera::main()->screenToWorldPoint({screen.x, screen.y, 0});
    // Flattened to the plane of the line, so that the camera's depth does not enter the distances
    // below.
    mousePos.z = 0;
    // Skips a point too near the last one or equal to an earlier one. With the last at (1, 0), a
    // pointer at (1.2, 0) adds nothing, while (1.4, 0) is 0.4 away and is added.
    if (!pointsList.empty() &&
        ((pointsList.back() - mousePos).length() < 0.3f ||
         std::find(pointsList.begin(), pointsList.end(), mousePos) != pointsList.end()))
        return;
    addPoint();
}

void CameleonTongue::startLine() {
    justCreated = false;
    DoSound.raise(SOUND_LINE_STARTED);
    // onThingEntered recognises the line by "lineHolder" in this name, so the two must change
    // together.
    eng::Object& holder =
        engine().createObject("lineHolder" + std::to_string(lineCount++), &object());
    // The points are world positions and reach the edge collider unconverted, hence a holder at
    // the origin.
    holder.transform().setPosition({0, 0, 0});
    holder.addComponent<eng::Rigidbody2D>().setBodyType(eng::RigidbodyType2D::Kinematic);
    if (line) engine().destroy(line->object());
    // Touches made by the replaced line must not count towards this one.
    stickEntered = false;
    fishEntered = false;
    auto& renderer = holder.addComponent<eng::LineRenderer>();
    renderer.setSortingLayerName("Foreground1");
    renderer.setSortingOrder(1);
    renderer.setWidth(0.2f);
    renderer.setStartColor(lineColor);
    renderer.setEndColor(lineColor);
    renderer.setUseWorldSpace(true);
    renderer.setPositionCount(0);
    line = &renderer;
    pointsList.clear();
    colliderPoints.clear();
    edCol = {};
}

void CameleonTongue::addPoint() {
    drawing = true;
    pointsList.push_back(mousePos);
    colliderPoints.push_back(mousePos.xy());
    if (colliderPoints.size() > 2) {
        // Created once per line, at the third point; later points only replace its shape.
        if (!edCol) edCol = &line->object().addComponent<eng::EdgeCollider2D>();
        edCol->setPoints(colliderPoints);
        edCol->setTrigger(true);
    }
    // The count grows first, since the new point is written at its last index: with 4 points,
    // index 3.
    line->setPositionCount(static_cast<int>(pointsList.size()));
    line->setPosition(line->positionCount() - 1, mousePos);
}

void CameleonTongue::cutLine() {
    if (line) engine().destroy(line->object());
    line = {};
    edCol = {};
    pointsList.clear();
    colliderPoints.clear();
    stickEntered = false;
    fishEntered = false;
    // The button may still be down here, and without this the next frame would go on without a
    // start on the stick.
    justCreated = true;
}

void CameleonTongue::won() {
    eng::log::info("Sun reached flower");
    // Set before the sound is raised, because the listener reads judged while handling it.
    judged = fish ? &fish->object() : nullptr;
    DoSound.raise(1);
    engine().instantiate(smileyEffectTemplate,
                         fish->object().transform().position() + eng::Vec3(0, 1, 0));
    // Stops both drawing and the stick and fish handlers, so a further touch cannot win the level
    // again.
    cannotDraw = true;
    CameleonTongueLevelDone.raise(1);
}

void CameleonTongue::onStickEntered(ColliderEventSystem&, eng::Collider2D&) {
    if (cannotDraw) return;
    stickEntered = true;
    if (fishEntered) won();
}

void CameleonTongue::onFishEntered(ColliderEventSystem&, eng::Collider2D&) {
    if (cannotDraw) return;
    fishEntered = true;
    if (stickEntered) won();
}

void CameleonTongue::onThingEntered(ColliderEventSystem& sender, eng::Collider2D& other) {
    if (!line || other.object().name().find("lineHolder") == std::string::npos) return;
    eng::Object& thing = sender.object();
    // Done before anything else, so that another contact with the same thing is not counted twice.
    stopListening(thing);
    if (thing.name().find("good") != std::string::npos) {
        DoSound.raise(2);
        engine().instantiate(goodEffectTemplate, thing.transform().position());
    } else {
        judged = stick;
        DoSound.raise(0);
        cutLine();
    }
    engine().destroy(thing);
}

void CameleonTongue::stopListening(eng::Object& thing) {
    if (auto* events = thing.getComponent<ColliderEventSystem>())
        events->TriggerEntered.remove(this, &CameleonTongue::onThingEntered);
}

// The water objects can outlive this component, which the level manager destroys alone when the
// hearts run out, so their events must stop calling it.
void CameleonTongue::onDestroy() {
    for (const auto& thing : waterObjects)
        if (thing) stopListening(*thing);
}

}  // namespace Games::cap6game3

ENG_COMPONENT(Games::cap6game3::CameleonTongue);
