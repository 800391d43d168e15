/*
 * Runs the frame loop and owns the objects it works on. step takes systems, component hooks, tasks
 * and delayed calls through fixed phases; destroy and scene calls made meanwhile only queue work,
 * which flushDestroys and performSceneRequests take up at the end. Copying builds a whole tree
 * first and fills its fields second, and a new scene is likewise built in full before the old one
 * is taken down. One static pointer, held from constructor to destructor, leads the free functions
 * to the engine.
 */
#include "engine/core/engine.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_builder.h"
#include "engine/core/static_reset.h"

namespace eng {
namespace {
Engine* currentEngine = nullptr;

std::filesystem::path defaultContentRoot() {
    return std::filesystem::path(TAVRO_SOURCE_DIR) / "content";
}
}  // namespace

namespace detail {
double currentGameTime() {
    return currentEngine ? currentEngine->time().now() : 0.0;
}
}  // namespace detail

// contentRoot_ is declared before assets_, so it is ready when the asset store is built from it.
// The initialisers read options_, since `options` has been moved from.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      contentRoot_(options_.contentRoot.empty() ? defaultContentRoot() : options_.contentRoot),
      assets_(contentRoot_) {
    if (currentEngine) throw std::logic_error("only one Engine may exist at a time");
    currentEngine = this;
    resetStatics();
    random().seed(options_.randomSeed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
}

// The root list is read afresh on each turn, so roots made by an onDestroy() go too. Taking the
// last root lets removeRoot pop it without leaving a hole. currentEngine is cleared last, so hooks
// can still reach the engine.
Engine::~Engine() {
    // Objects go first, with their lifecycle, while systems and tasks still exist.
    while (!rootObjects().empty()) destroyImmediate(*rootObjects().back());
    for (Object* t : sceneTemplates_) delete t;
    for (auto& [path, t] : fileTemplates_) delete t;
    tasks_.dropOrphans();
    systems_.clear();
    assets_.releaseAll();
    currentEngine = nullptr;
}

Engine& Engine::current() {
    if (!currentEngine) throw std::logic_error("no Engine exists");
    return *currentEngine;
}

bool Engine::hasCurrent() {
    return currentEngine != nullptr;
}

// -- Frame loop ---------------------------------------------------------------------------

void Engine::eachSystem(void (System::*hook)(Engine&)) {
    // By index, to the end of the list as it grows: a system made during a phase (the tween
    // system, on a game's first tween from a tap) is called in the same walk.
    for (std::size_t i = 0; i < systems_.size(); ++i) (systems_[i].get()->*hook)(*this);
}

void Engine::step(float deltaSeconds) {
    // A negative delta counts as 0, so game time never runs backwards; a long stall advances it by
    // MAX_DELTA at most.
    const float dt = std::clamp(deltaSeconds, 0.0f, GameTime::MAX_DELTA);
    ++time_.frameCount;
    time_.deltaTime = dt;
    time_.time += dt;

    eachSystem(&System::input);
    lists_.runStarts();
    runFixedSteps();
    lists_.runStarts();
    lists_.runUpdate();
    tasks_.resumeFramePhase(time_.frameCount, time_.time);
    invoker_.run(time_.time);
    eachSystem(&System::tweens);
    eachSystem(&System::animation);
    lists_.runLateUpdate();
    eachSystem(&System::render);
    tasks_.resumeEndOfFramePhase();
    flushDestroys();
    performSceneRequests();
    if (destroyedSomething_) {
        // Cleared before dropping orphans, so a destroy made during that step still counts for the
        // next frame.
        destroyedSomething_ = false;
        tasks_.dropOrphans();
    }
}

// Game time left over is carried to later frames: with fixedTime at 0 and time at 0.05, steps end
// at 0.02 and 0.04, and the last 0.01 waits. A short frame may run no step at all.
void Engine::runFixedSteps() {
    const float frameDelta = time_.deltaTime;
    // A step is due once game time has reached its end (to within float noise).
    while (time_.fixedTime + GameTime::FIXED_DELTA <= time_.time + 1e-6) {
        time_.fixedTime += GameTime::FIXED_DELTA;
        time_.inFixedStep = true;
        // Fixed hooks read the step's length as deltaTime; the frame's own value is put back after
        // the loop.
        time_.deltaTime = GameTime::FIXED_DELTA;
        lists_.runFixedUpdate();
        eachSystem(&System::fixedStep);
        time_.inFixedStep = false;
    }
    time_.deltaTime = frameDelta;
}

void Engine::quit() {
    if (quitIgnored_) {
        log::info("Quit requested and ignored during this run");
        return;
    }
    quitRequested_ = true;
}

// -- Objects ------------------------------------------------------------------------------

Object* Engine::newObject(std::string name) {
    return new Object(*this, std::move(name));
}

void Engine::addRoot(Object& object) {
    object.inWorld_ = true;
    object.rootIndex_ = roots_.size();
    roots_.push_back(&object);
}

void Engine::removeRoot(Object& object) {
    // Only the last root can be popped without moving others. Any other leaves a null slot, so the
    // remaining rootIndex_ values stay right.
    if (object.rootIndex_ + 1 == roots_.size()) {
        roots_.pop_back();
    } else {
        roots_[object.rootIndex_] = nullptr;
        ++rootHoles_;
    }
    object.inWorld_ = false;
}

void Engine::closeRootHoles() const {
    // Moves roots to new slots, so a span taken from rootObjects() earlier must not be used after
    // this.
    std::erase(roots_, nullptr);
    for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootIndex_ = i;
    rootHoles_ = 0;
}

Object& Engine::createObject(std::string name, Object* parent) {
    Object* object = newObject(std::move(name));
    if (parent) {
        object->parent_ = parent;
        // A child made under a template belongs to that template too.
        object->isTemplate_ = parent->isTemplate_;
        parent->children_.push_back(object);
    } else {
        addRoot(*object);
    }
    object->refreshActive();
    return *object;
}

// First pass of a copy: makes the objects and components and records each original with its copy.
// Fields wait for copyFields, because a reference may point to a part of the tree that is not made
// yet.
Object* Engine::copyTree(const Object& original, CopyContext& ctx) {
    Object* copy = newObject(original.name_);
    ctx.add(&original, copy);
    copy->components_.reserve(original.components_.size());
    copy->children_.reserve(original.children_.size());
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.setLocalPosition(original.transform_.localPosition());
    copy->transform_.setLocalRotation(original.transform_.localRotation());
    copy->transform_.setLocalScale(original.transform_.localScale());
    for (Component* c : original.components_) {
        // Components on their way out are not copied and get no entry in `ctx`, so copyFields
        // passes over them.
        if (c->destroying_) continue;
        if (!c->type_ || !c->type_->create) {
            log::warning("Component " + std::string(c->typeName()) + " on '" + original.name_ +
                         "' is not registered and cannot be copied");
            continue;
        }
        std::unique_ptr<Component> made = c->type_->create();
        Component* m = made.release();
        m->type_ = c->type_;
        m->object_ = copy;
        // Set directly rather than through setEnabled: no hook may run on a half-made copy.
        m->enabled_ = c->enabled_;
        copy->components_.push_back(m);
        ++made_;
        ctx.add(c, m);
    }
    for (Object* child : original.children_) {
        if (child->destroying_) continue;
        Object* c = copyTree(*child, ctx);
        c->parent_ = copy;
        copy->children_.push_back(c);
    }
    return copy;
}

void Engine::copyFields(const Object& original, const CopyContext& ctx) {
    for (Component* c : original.components_) {
        auto* target = static_cast<Component*>(ctx.find(c));
        // No entry means copyTree left the component out. One that has an entry also has a type,
        // so type_ needs no test below.
        if (!target) continue;
        for (const FieldInfo& f : c->type_->fields) f.copy(c, target, ctx);
    }
    for (Object* child : original.children_) copyFields(*child, ctx);
}

Object& Engine::instantiate(const Object& original, Vec3 position, Object* parent) {
    Object& copy = instantiate(original, parent);
    // The copy already has its parent here, so the world position is set against the right one.
    copy.transform_.setPosition(position);
    return copy;
}

Object& Engine::instantiate(const Template& original, Vec3 position, Object* parent) {
    if (!original) throw std::invalid_argument("instantiate: the template is empty");
    return instantiate(*original.root(), position, parent);
}

Object* Engine::copyOf(const Object& original) {
    // The order matters: the shared map is emptied, filled by copyTree and sorted before
    // copyFields looks anything up in it.
    copyContext_.clear();
    Object* copy = copyTree(original, copyContext_);
    copyContext_.sort();
    copyFields(original, copyContext_);
    return copy;
}

Object& Engine::instantiate(const Object& original, Object* parent) {
    Object* copy = copyOf(original);
    if (parent) {
        copy->parent_ = parent;
        copy->isTemplate_ = parent->isTemplate_;
        parent->children_.push_back(copy);
    } else {
        addRoot(*copy);
    }
    // Comes last, so whatever it activates finds its fields, parent and place in the tree already
    // set.
    copy->refreshActive();
    return *copy;
}

void Engine::destroy(Object& object) {
    if (object.destroying_) return;
    // Only queued, as a Ref: if the object is gone before the flush, or was queued twice, the
    // flush finds null and skips it.
    pendingObjectDestroys_.emplace_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.destroying_) return;
    pendingComponentDestroys_.emplace_back(&component);
}

// Ends the lifecycle of a tree but frees nothing; destroyImmediate deletes the object afterwards.
// The loops go by index because hooks may add components or children.
void Engine::deleteTree(Object& object) {
    // Lifecycle ends preorder: each object's components, then its children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i];
        // Set before deactivate(), so an onDisable() that enables the component again cannot bring
        // it back to life.
        c->destroying_ = true;
        c->deactivate();
        if (c->awoken_) c->onDestroy();
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) deleteTree(*object.children_[i]);
}

// Recursive rather than with a list of its own: destroying is frequent, and the depth of a
// tree is small.
void Engine::markDestroying(Object& object) {
    object.destroying_ = true;
    for (Object* c : object.children_) markDestroying(*c);
}

void Engine::destroyImmediate(Object& object) {
    if (object.destroying_) return;
    // The whole tree is marked before any hook runs, so a hook that destroys another part of it
    // returns at once instead of ending it twice.
    markDestroying(object);
    deleteTree(object);
    // Unlinked only after the hooks, which can therefore still reach the parent. An object with
    // neither a parent nor a root slot needs no unlinking.
    if (object.parent_) {
        std::erase(object.parent_->children_, &object);
        object.parent_ = nullptr;
    } else if (object.inWorld_) {
        removeRoot(object);
    }
    delete &object;
    destroyedSomething_ = true;
}

void Engine::keepAcrossScenes(Object& object) {
    // The flag goes on the root because replaceScene looks only at roots: keeping a child keeps
    // its whole tree.
    object.root().keepAcrossScenes_ = true;
}

Object* Engine::findObject(std::string_view path) const {
    auto slash = path.find('/');
    // "HUD/Hearts" gives "HUD" here and leaves "Hearts" for find(). Without a slash the whole path
    // is the root's name.
    std::string_view first = path.substr(0, slash);
    for (Object* root : rootObjects()) {
        if (root->name_ != first || !root->activeInHierarchy_) continue;
        if (slash == std::string_view::npos) return root;
        Object* found = root->find(path.substr(slash + 1));
        // Otherwise the search goes on, as another root of the same name may hold the path.
        if (found && found->activeInHierarchy_) return found;
    }
    return nullptr;
}

void Engine::flushDestroys() {
    // Indexed: onDestroy may destroy more, which goes in this same flush.
    for (std::size_t i = 0; i < pendingComponentDestroys_.size(); ++i) {
        Component* c = pendingComponentDestroys_[i].get();
        if (!c || c->destroying_) continue;
        c->destroying_ = true;
        c->deactivate();
        if (c->awoken_) c->onDestroy();
        // Taken out of the object's list only after onDestroy(), which still sees the component in
        // place.
        std::erase(c->object_->components_, c);
        delete c;
        destroyedSomething_ = true;
    }
    // A component destroy queued after this point, by the onDestroy() of an object below, waits
    // for the next flush.
    pendingComponentDestroys_.clear();
    for (std::size_t i = 0; i < pendingObjectDestroys_.size(); ++i)
        if (Object* o = pendingObjectDestroys_[i].get()) destroyImmediate(*o);
    pendingObjectDestroys_.clear();
}

// -- Scenes -------------------------------------------------------------------------------

void Engine::loadScene(std::string name) {
    sceneRequests_.push_back({std::move(name), std::nullopt});
}

AsyncOperation Engine::loadSceneAsync(std::string name) {
    AsyncOperation op;
    sceneRequests_.push_back({std::move(name), op});
    return op;
}

void Engine::performSceneRequests() {
    if (sceneRequests_.empty()) return;
    std::vector<SceneRequest> requests;
    // Swapped out first: a request made by a hook while scenes change goes to the next frame and
    // leaves this loop undisturbed.
    requests.swap(sceneRequests_);
    for (SceneRequest& r : requests) {
        bool ok = replaceScene(r.name);
        // The operation finishes on failure too, with false, so whoever waits for it is not left
        // waiting.
        if (r.operation) r.operation->finish(ok);
    }
}

bool Engine::loadSceneNow(const std::string& name) {
    return replaceScene(name);
}

// Everything that can raise a SceneError happens before the current scene is touched, so a failed
// load leaves it as it was.
bool Engine::replaceScene(const std::string& name) {
    const std::string label = "scenes/" + name + ".json";
    const std::filesystem::path file = contentRoot_ / label;
    std::vector<Object*> roots, templates;
    try {
        // The name must be a bare one: "Level1" becomes scenes/Level1.json, and a name with a
        // slash is refused.
        if (name.empty() || name.find('/') != std::string::npos ||
            !std::filesystem::is_regular_file(file))
            throw SceneError("Scene \"" + name + "\" cannot be loaded: there is no file " + label);
        Json doc = readJsonFile(file, label);
        SceneBuilder builder(*this, label);
        builder.buildScene(doc);
        roots = builder.takeRoots();
        templates = builder.takeTemplates();
    } catch (const SceneError& e) {
        log::error(e.what());
        return false;
    }

    const std::span<Object* const> current = rootObjects();
    // A copy of the list, because destroying roots changes roots_ during the loop.
    std::vector<Object*> old(current.begin(), current.end());
    for (Object* root : old)
        if (!root->keepAcrossScenes_ && !root->destroying_) destroyImmediate(*root);
    for (Object* t : sceneTemplates_) delete t;
    sceneTemplates_ = std::move(templates);
    eachSystem(&System::sceneUnloaded);
    // Done here as well as in step(), since loadSceneNow runs outside the frame loop.
    tasks_.dropOrphans();

    activeScene_ = name;
    // All roots are listed before the first is refreshed, so hooks of an early root find the later
    // ones in the root list.
    for (Object* root : roots) addRoot(*root);
    for (Object* root : roots) root->refreshActive();
    return true;
}

Template Engine::loadTemplate(const std::string& path) {
    // Only a successful load is cached; after a failure the next call tries the file again.
    if (auto it = fileTemplates_.find(path); it != fileTemplates_.end())
        return Template(it->second);
    const std::filesystem::path file = contentRoot_ / path;
    if (path.empty() || !std::filesystem::is_regular_file(file))
        throw FieldError("there is no template file " + path);
    try {
        Json doc = readJsonFile(file, path);
        SceneBuilder builder(*this, path);
        Object* root = builder.buildTemplate(doc);
        fileTemplates_[path] = root;
        return Template(root);
    } catch (const SceneError& e) {
        throw FieldError(e.what());
    }
}

}  // namespace eng
