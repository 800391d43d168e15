/*
 * Turns a click into opening a folder. The subclasses' start() calls listen(), onMouse() asks the
 * virtual folder() for the path, and gated_ runs the opening action.
 */
#include "src/interface/Menu/FolderButton.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/paths.h"
#include "engine/platform/system_actions.h"
#include "src/events/MouseEventSystem.h"

using TavroUtils::Events::MouseEventType;

void FolderButtonBase::listen() {
    object().getOrAddComponent<TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
        this, &FolderButtonBase::onMouse);
}

void FolderButtonBase::onMouse(eng::Object&, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    const std::string path = folder().string();
    // The path is captured by value, so the action does not depend on this handler's locals.
    gated_.run(gate.get(), object(), [path] {
        eng::log::info(path);
        eng::platform::openWithSystem(path);
    });
}

void FolderButton::start() {
    object().setActive(false);
    listen();
}

std::filesystem::path FolderButton::folder() const {
    // Normalised as text, without touching the disk: "/data/app/.." becomes "/data/", then
    // "/data/Resurse".
    return (eng::platform::persistentDataPath() / "..").lexically_normal() / folderName;
}

std::filesystem::path FolderButtonQuillet::folder() const {
    return std::filesystem::current_path() / folderName;
}

ENG_COMPONENT(FolderButton);
ENG_COMPONENT(FolderButtonQuillet);
