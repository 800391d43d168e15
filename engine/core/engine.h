#pragma once
// The engine: the world of scene objects, the clock and the frame loop.
//
// One frame, in this fixed order, so equal waits resolve the same way in every run:
//   1. systems' input
//   2. start() of components that have not started
//   3. fixed steps due (0.02 s of game time each): fixedUpdate, then systems' fixedStep
//      (physics and its contacts)
//   4. start() of components made during the fixed steps
//   5. update()
//   6. tasks waiting for a frame, for time, for a condition or for an operation
//   7. delayed calls
//   8. systems' tweens, then animation
//   9. lateUpdate()
//  10. systems' render
//  11. tasks waiting for the end of the frame
//  12. pending destroys
//  13. a pending scene change
//
// Exactly one Engine is current at a time; the free functions below act on it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/async_operation.h"
#include "engine/core/component_lists.h"
#include "engine/core/game_time.h"
#include "engine/core/invoker.h"
#include "engine/core/kept_blocks.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/system.h"
#include "engine/core/task_scheduler.h"

namespace eng {

struct EngineOptions {
    // The content folder: scenes/, templates/, project.json, ...
    std::filesystem::path contentRoot;
    // Seed of the shared random generator; by default it is seeded from the clock.
    std::optional<std::uint64_t> randomSeed;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    // -- Frame loop --
    // Runs one frame that advances game time by `deltaSeconds` (clamped to MAX_DELTA).
    void step(float deltaSeconds);
    const GameTime& time() const { return time_; }

    // -- Objects --
    Object& createObject(std::string name, Object* parent = nullptr);
    // Copies a template (or any object) with its children and components; references
    // inside the original point inside the copy. The copy is placed at `position` (world).
    Object& instantiate(const Object& original, Vec3 position, Object* parent = nullptr);
    Object& instantiate(const Object& original, Object* parent = nullptr);
    Object& instantiate(const Template& original, Vec3 position, Object* parent = nullptr);
    void destroy(Object& object);
    void destroy(Component& component);
    // Destroys at once, for the engine's own use (scene changes, shutdown).
    void destroyImmediate(Object& object);
    void keepAcrossScenes(Object& object);
    // Objects and components made since the engine started (copies included): a frame that
    // made none is plain play, for measuring what the frame loop itself costs.
    std::uint64_t madeCount() const { return made_; }
    std::span<Object* const> rootObjects() const {
        if (rootHoles_ != 0) closeRootHoles();
        return roots_;
    }
    // A root object by name, or a path from one: "HUD/Hearts". Active objects only.
    Object* findObject(std::string_view path) const;
    template <class T>
    T* findObjectOfType() const {
        for (Object* root : rootObjects())
            if (T* t = root->getComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (Object* root : rootObjects()) {
            auto some = root->getComponentsInChildren<T>(false);
            out.insert(out.end(), some.begin(), some.end());
        }
        return out;
    }

    // -- Scenes --
    // Replaces the current scene at the end of this frame (objects kept across scenes
    // stay). An unknown or broken scene logs one error line and the current scene stays.
    void loadScene(std::string name);
    // As loadScene; the operation is done once the new scene is active.
    AsyncOperation loadSceneAsync(std::string name);
    const std::string& activeSceneName() const { return activeScene_; }
    // Loads a scene at once, outside the frame loop (the first scene); false on failure.
    bool loadSceneNow(const std::string& name);
    // Loads a template file (cached for the engine's life); throws FieldError on failure.
    Template loadTemplate(const std::string& path);

    // -- Tasks and delayed calls --
    TaskScheduler& tasks() { return tasks_; }
    Invoker& invoker() { return invoker_; }

    // -- Systems and content --
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systemsByType_[typeid(T)] = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* system() const {
        auto it = systemsByType_.find(typeid(T));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }
    AssetStore& assets() { return assets_; }
    const std::filesystem::path& contentRoot() const { return contentRoot_; }

    // Ends the frame loop after this frame, unless quitting is ignored (a monkey run
    // must make all its actions).
    void quit();
    bool quitRequested() const { return quitRequested_; }
    void setQuitIgnored(bool ignored) { quitIgnored_ = ignored; }

    ComponentLists& componentLists() { return lists_; }

private:
    friend class Object;
    friend class Component;
    friend class SceneBuilder;

    struct SceneRequest {
        std::string name;
        std::optional<AsyncOperation> operation;
    };

    Object* newObject(std::string name);
    void addRoot(Object& object);
    void removeRoot(Object& object);
    // A removed root leaves a hole, closed before the list is next read, so removing many
    // roots in one frame stays linear; rootIndex_ of each root follows its slot.
    void closeRootHoles() const;
    static void markDestroying(Object& object);
    void deleteTree(Object& object);
    Object* copyTree(const Object& original, CopyContext& ctx);
    // Copies the registered fields of every component that copyTree mapped.
    void copyFields(const Object& original, const CopyContext& ctx);
    // A new, unattached copy of `original`'s tree with its fields and inner references.
    Object* copyOf(const Object& original);
    void flushDestroys();
    void performSceneRequests();
    bool replaceScene(const std::string& name);
    void runFixedSteps();
    // Calls `hook` on every system, in order; see engine.cpp for systems made meanwhile.
    void eachSystem(void (System::*hook)(Engine&));

    EngineOptions options_;
    std::filesystem::path contentRoot_;
    GameTime time_;
    mutable ObjectList roots_;  // owned; null slots are holes
    std::uint64_t made_ = 0;
    mutable std::size_t rootHoles_ = 0;
    std::vector<Object*> sceneTemplates_;                     // owned, inert
    std::unordered_map<std::string, Object*> fileTemplates_;  // owned, inert
    KeptVector<Ref<Object>> pendingObjectDestroys_;
    KeptVector<Ref<Component>> pendingComponentDestroys_;
    CopyContext copyContext_;  // reused by every copy; no copy runs inside another
    std::vector<SceneRequest> sceneRequests_;
    std::string activeScene_;
    ComponentLists lists_;
    TaskScheduler tasks_;
    Invoker invoker_;
    AssetStore assets_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, System*> systemsByType_;
    bool quitRequested_ = false;
    bool quitIgnored_ = false;
    bool destroyedSomething_ = false;
};

// The current engine's world, as the book's code reaches it.
inline Engine& engine() {
    return Engine::current();
}
inline float time() {
    return static_cast<float>(Engine::current().time().now());
}
inline float deltaTime() {
    return Engine::current().time().deltaTime;
}
inline std::uint64_t frameCount() {
    return Engine::current().time().frameCount;
}
inline void destroy(Object& object) {
    Engine::current().destroy(object);
}
inline void destroy(Component& component) {
    Engine::current().destroy(component);
}
inline Object& instantiate(const Object& original, Vec3 position, Object* parent = nullptr) {
    return Engine::current().instantiate(original, position, parent);
}
inline Object& instantiate(const Template& original, Vec3 position, Object* parent = nullptr) {
    return Engine::current().instantiate(original, position, parent);
}
inline void keepAcrossScenes(Object& object) {
    Engine::current().keepAcrossScenes(object);
}
inline Object* findObject(std::string_view path) {
    return Engine::current().findObject(path);
}

}  // namespace eng
