#pragma once
// Grids of scene objects, and grids of object sequences; and the builder of a board from
// a cell template.

#include "engine/core/template_ref.h"
#include "src/common/GridRows.h"
#include "src/gameutil/GridRepGenereic.h"

namespace TavroUtils::GameUtil {

class GridRep : public GridRepGenereic<eng::Object, Common::MultiDimensionalObjectArray> {
public:
    static void describe(eng::Describe<GridRep>& d) {
        d.base<GridRepGenereic<eng::Object, Common::MultiDimensionalObjectArray>>();
    }
};

class SequenceGridRep
    : public GridRepGenereic<Visual::ObjectSequence, Common::MultiDimensionalSpriteArray> {
public:
    static void describe(eng::Describe<SequenceGridRep>& d) {
        d.base<GridRepGenereic<Visual::ObjectSequence, Common::MultiDimensionalSpriteArray>>();
    }
};

// In the first frame with rows, cols and a cell template set: rows "row" + r downwards
// and cells "cell_" + r + "_" + c to the right, spaced by the template's box collider;
// then a GridRep takes its place.
class GridConstrucor : public eng::Component {
public:
    int rows = 0;
    int cols = 0;
    eng::Template CellTemplate;

    static void describe(eng::Describe<GridConstrucor>& d) {
        d.field("rows", &GridConstrucor::rows)
            .field("cols", &GridConstrucor::cols)
            .field("CellTemplate", &GridConstrucor::CellTemplate);
    }

protected:
    void update() override;

private:
    float cellWidth = 0;
    float cellHeigth = 0;
    bool built = false;
};

}  // namespace TavroUtils::GameUtil
