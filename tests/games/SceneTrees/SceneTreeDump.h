#pragma once
// The object tree that a scene file builds, as text, for comparing two writings of a scene:
// one line an object (path, active flag, world placement) and one a component (type,
// enabled flag, and the state of the kinds the book's scenes hold: sprites, sorting,
// colours, colliders, texts, rect layouts, chapter elements and the references of sliders,
// toggles, buttons, sequences and faces, by the path they reach). The tree is built inert,
// as the scene file says, before any component wakes.

#include <string>

#include "engine/core/engine.h"

namespace SceneTrees {

// Throws eng::SceneError when the scene file does not build.
std::string dumpSceneTree(eng::Engine& engine, const std::string& scene);

}  // namespace SceneTrees
