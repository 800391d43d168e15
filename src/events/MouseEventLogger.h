#pragma once
// A development aid: writes every pointer event of its object to the log, as
// "Mouse event: NAME TYPE", so scripted and monkey runs can be read back.

#include "src/events/MouseEventSystem.h"

namespace TavroUtils::Events {

class MouseEventLogger : public eng::Component {
public:
    static void describe(eng::Describe<MouseEventLogger>&) {}

protected:
    void start() override;
};

}  // namespace TavroUtils::Events
