#pragma once
// A bird picture drawn at random when it starts: one child of its sequence.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "src/gameutil/Randomizer.h"
#include "src/visual/ObjectSequence.h"

namespace Games::cap3game2 {

class Birds : public eng::Component {
public:
    eng::Ref<TavroUtils::Visual::ObjectSequence> birds;

    static void describe(eng::Describe<Birds>& d) { d.field("birds", &Birds::birds); }

protected:
    void start() override;

private:
    std::unique_ptr<TavroUtils::GameUtil::Randomizer> randomizer;
};

}  // namespace Games::cap3game2
