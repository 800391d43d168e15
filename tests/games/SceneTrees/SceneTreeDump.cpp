/*
 * Builds a scene from its JSON and writes the resulting objects as text that can be compared as
 * one string. dumpSceneTree has the builder make the tree, then passes each template and after
 * them each scene root to dumpObject, which writes an object, its components and then its
 * children, depth first. dumpState adds the fields that depend on a component's type. References
 * are written as paths, not addresses, so the text does not vary from run to run. Components and
 * children keep the order they are stored in, so a mere reordering also shows as a difference.
 */
#include "SceneTreeDump.h"

#include <charconv>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/scene_builder.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/interface/CapitolInterface/Element.h"
#include "src/interface/Video/OverlayFace.h"
#include "src/visual/ObjectSequence.h"

namespace SceneTrees {
namespace {

// The shortest text that reads back as the same float: equal dumps mean equal bits.
std::string num(float v) {
    // The longest float in this form takes well under 32 characters. to_chars writes no
    // terminating zero, so the string is built from the range up to end. 0.1f comes out as 0.1 and
    // 1.0f as 1, whatever the locale.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}
std::string vec(eng::Vec2 v) {
    return "(" + num(v.x) + ", " + num(v.y) + ")";
}
std::string vec(eng::Vec3 v) {
    return "(" + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + ")";
}
std::string color(eng::Color c) {
    return "rgba(" + num(c.r) + ", " + num(c.g) + ", " + num(c.b) + ", " + num(c.a) + ")";
}
// A path is quoted and a missing asset is a bare none, so the two cannot be confused.
std::string asset(const eng::Asset* a) {
    return a ? "\"" + a->path() + "\"" : "none";
}
std::string target(const eng::Object* o) {
    return o ? o->path() : "none";
}
// The type name after # tells apart two components of the same object, so a reference moved from
// one to the other changes the text.
std::string target(const eng::Component* c) {
    return c ? c->object().path() + "#" + c->typeInfo()->name : "none";
}

// The tests are separate ifs, not an else chain, because one component can match several: a circle
// collider gets the Collider2D fields and then its radius. A type that matches none adds nothing
// here, so a change in its own fields goes unseen until a branch writes them.
void dumpState(const eng::Component& c, std::ostream& out) {
    using namespace eng;
    using namespace eng::ui;
    if (auto* r = dynamic_cast<const Renderer*>(&c))
        out << " layer=" << r->sortingLayerName() << " order=" << r->sortingOrder();
    // The two flips are written as adjacent digits: 10 means flipped in x alone, 01 in y alone.
    if (auto* s = dynamic_cast<const SpriteRenderer*>(&c))
        out << " sprite=" << asset(s->sprite()) << " color=" << color(s->color())
            << " flip=" << s->flipX() << s->flipY();
    if (auto* t = dynamic_cast<const WorldText*>(&c))
        out << " text=\"" << t->text() << "\" font=" << asset(t->font())
            << " size=" << num(t->fontSize()) << " color=" << color(t->color())
            << " anchor=" << enumName(t->anchor());
    if (auto* l = dynamic_cast<const LineRenderer*>(&c)) {
        out << " world=" << l->useWorldSpace() << " width=" << num(l->startWidth()) << "-"
            << num(l->endWidth()) << " colors=" << color(l->startColor()) << "-"
            << color(l->endColor()) << " points=";
        for (Vec3 p : l->positions()) out << vec(p);
    }
    if (auto* col = dynamic_cast<const Collider2D*>(&c))
        out << " trigger=" << col->isTrigger() << " offset=" << vec(col->offset())
            << " friction=" << num(col->friction()) << " bounciness=" << num(col->bounciness());
    if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c))
        out << " radius=" << num(circle->radius());
    if (auto* box = dynamic_cast<const BoxCollider2D*>(&c)) out << " size=" << vec(box->size());
    if (auto* rt = dynamic_cast<const RectTransform*>(&c))
        out << " anchors=" << vec(rt->anchorMin()) << vec(rt->anchorMax())
            << " pivot=" << vec(rt->pivot()) << " at=" << vec(rt->anchoredPosition())
            << " sizeDelta=" << vec(rt->sizeDelta());
    if (auto* canvas = dynamic_cast<const Canvas*>(&c))
        out << " order=" << canvas->sortingOrder()
            << " match=" << num(canvas->matchWidthOrHeight());
    if (auto* g = dynamic_cast<const Graphic*>(&c))
        out << " color=" << color(g->color()) << " raycast=" << g->raycastTarget();
    if (auto* image = dynamic_cast<const Image*>(&c))
        out << " sprite=" << asset(image->sprite())
            << " preserveAspect=" << image->preserveAspect();
    if (auto* text = dynamic_cast<const Text*>(&c))
        out << " text=\"" << text->text() << "\" font=" << asset(text->font())
            << " size=" << text->fontSize() << " align=" << enumName(text->alignment())
            << " bestFit=" << text->bestFit() << " " << text->minSize() << "-" << text->maxSize()
            << " wrap=" << text->wrap();
    if (auto* sel = dynamic_cast<const Selectable*>(&c))
        out << " interactable=" << sel->interactable()
            << " targetGraphic=" << target(sel->targetGraphic())
            << " colors=" << color(sel->normalColor) << color(sel->pressedColor)
            << color(sel->disabledColor);
    if (auto* slider = dynamic_cast<const Slider*>(&c))
        out << " range=" << num(slider->minValue()) << "-" << num(slider->maxValue())
            << " value=" << num(slider->value()) << " whole=" << slider->wholeNumbers()
            << " fill=" << target(slider->fillRect()) << " handle=" << target(slider->handleRect());
    if (auto* toggle = dynamic_cast<const Toggle*>(&c))
        out << " on=" << toggle->isOn() << " graphic=" << target(toggle->graphic());
    using namespace TavroUtils;
    if (auto* e = dynamic_cast<const Interface::CapitolInterface::Element*>(&c))
        out << " element=" << enumName(e->type) << " " << e->ElementID
            << " resolve=" << e->tryToResolve;
    if (auto* face = dynamic_cast<const Interface::Video::OverlayFace*>(&c))
        out << " face=" << target(face->face.get());
    // Each slot ends in a semicolon and a null one reads none, so an empty middle slot of three
    // still keeps the third in third place. Position matters because a sequence picks its child by
    // index.
    if (auto* sequence = dynamic_cast<const Visual::ObjectSequence*>(&c)) {
        out << " children=";
        for (const auto& child : sequence->children) out << target(child.get()) << ";";
    }
}

// Placement is in world terms, so moving a parent changes the lines of its descendants as well.
// The active flag is the object's own: switching a parent off leaves its children's lines as they
// were.
void dumpObject(const eng::Object& o, std::ostream& out) {
    const eng::Transform& t = o.transform();
    out << o.path() << " active=" << o.activeSelf() << " at=" << vec(t.position())
        << " rotation=" << vec(t.eulerAngles()) << " scale=" << vec(t.lossyScale()) << "\n";
    for (const eng::Component* c : o.components()) {
        out << "  " << c->typeInfo()->name << " enabled=" << c->enabled();
        dumpState(*c, out);
        out << "\n";
    }
    for (const eng::Object* child : o.children()) dumpObject(*child, out);
}

}  // namespace

std::string dumpSceneTree(eng::Engine& engine, const std::string& scene) {
    const std::string file = "scenes/" + scene + ".json";
    std::ifstream in(engine.contentRoot() / file);
    const eng::Json doc = eng::Json::parse(in);
    eng::SceneBuilder builder(engine, file);
    builder.buildScene(doc);
    // Takes over the raw pointers the builder gives up and deletes the roots on return or when a
    // dump throws. It sits outside the loop so that the roots already written stay alive while
    // later ones, which may refer to them, are dumped.
    std::vector<std::unique_ptr<eng::Object>> owned;
    std::ostringstream out;
    // Both lists are taken, templates first, before the first line is written.
    for (const auto& [part, roots] : {std::pair{"templates", builder.takeTemplates()},
                                      std::pair{"objects", builder.takeRoots()}}) {
        out << "[" << part << "]\n";
        for (eng::Object* root : roots) {
            owned.emplace_back(root);
            dumpObject(*root, out);
        }
    }
    return out.str();
}

}  // namespace SceneTrees
