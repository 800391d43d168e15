/*
 * Copies a cell template into row objects with cells below them, the hierarchy a GridRep reads
 * when it wakes. The GridRep is therefore added last, after the final cell is in place.
 */
#include "src/gameutil/GridRep.h"

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"

namespace TavroUtils::GameUtil {

void GridConstrucor::update() {
    if (built || rows == 0 || cols == 0 || !CellTemplate) return;
    built = true;
    // Without a box collider both sizes stay 0 and the cells all land on one spot.
    if (const auto* box = CellTemplate.root()->getComponent<eng::BoxCollider2D>()) {
        cellWidth = box->size().x;
        cellHeigth = box->size().y;
    }
    for (int r = 0; r < rows; ++r) {
        eng::Object& row = eng::engine().createObject("row" + std::to_string(r), &object());
        // Rows step downwards: with a cell height of 2, row 3 lies at y = -6.
        row.transform().setLocalPosition({0, -cellHeigth * static_cast<float>(r), 0});
        for (int c = 0; c < cols; ++c) {
            eng::Object& cell = eng::engine().instantiate(*CellTemplate.root(), &row);
            cell.setName("cell_" + std::to_string(r) + "_" + std::to_string(c));
            cell.transform().setLocalPosition({cellWidth * static_cast<float>(c), 0, 0});
        }
    }
    object().addComponent<GridRep>();
    eng::destroy(*this);
}

}  // namespace TavroUtils::GameUtil

ENG_COMPONENT(TavroUtils::GameUtil::GridRep);
ENG_COMPONENT(TavroUtils::GameUtil::SequenceGridRep);
ENG_COMPONENT(TavroUtils::GameUtil::GridConstrucor);
