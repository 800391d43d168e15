#pragma once
// What the book asks of the desktop around it: open an address or a folder in the
// system's own program, and quit. They act only in a run with a window (the app turns them
// on); headless runs and tests write what would happen to the log instead, so nothing is
// started and nothing ends behind a script's back.

#include <filesystem>
#include <string>

namespace eng {
class Engine;
}

namespace eng::platform {

// Off until the app turns it on; every new Engine turns it off again.
void setSystemActionsEnabled(bool enabled);
bool systemActionsEnabled();

// Starts the desktop's opener (xdg-open on Linux, open on macOS) directly, with `target` as
// its one argument and no shell in between, so no character of the target is interpreted;
// in the browser, opens an http or https address in a new tab (a folder cannot be opened
// there: a warning says so). Logs "Opening: TARGET", or "Would open: TARGET" when system
// actions are off.
void openWithSystem(const std::string& target);

// False in the browser, where a page is not quit: the book hides its quit button there.
bool canQuit();

// Ends the frame loop after this frame; logs "Would quit the app" instead when system
// actions are off.
void quitApplication(Engine& engine);

namespace detail {
// The platform's opener (system_actions_desktop.cpp, system_actions_web.cpp).
void openTarget(const std::string& target);
}  // namespace detail

}  // namespace eng::platform
