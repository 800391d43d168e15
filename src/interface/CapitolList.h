#pragma once
// The entries of one chapter, in playlist order, as the authors set them.

#include "src/common/MultiDimensionalArray.h"
#include "src/interface/InterfacePlayList/InterfaceAction.h"

class CapitolList : public TavroUtils::Common::MultiDimensionalArray<
                        TavroUtils::Interface::InterfacePlayList::InterfaceAction> {
public:
    CapitolList() : MultiDimensionalArray(0) {}
    explicit CapitolList(int size) : MultiDimensionalArray(size) {}

    static void describe(eng::Describe<CapitolList>& d) {
        d.field("elements", &CapitolList::elements);
    }
};
