#pragma once
// Keeps its object on the tongue's end: every frame it takes the position of `endPos` and
// the turn of `parentPlacement` (the chameleon's head).

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace Games::cap6game2 {

class TongueTopController : public eng::Component {
public:
    eng::Ref<eng::Object> parentPlacement;
    eng::Ref<eng::Object> endPos;

    static void describe(eng::Describe<TongueTopController>& d);

protected:
    void update() override;
};

}  // namespace Games::cap6game2
