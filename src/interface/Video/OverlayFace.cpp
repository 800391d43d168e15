/*
 * Passes this component's enabling and disabling on to the active state of `face`, when one is
 * set.
 */
#include "src/interface/Video/OverlayFace.h"

namespace TavroUtils::Interface::Video {

void OverlayFace::onEnable() {
    if (face) face->setActive(true);
}

void OverlayFace::onDisable() {
    if (face) face->setActive(false);
}

}  // namespace TavroUtils::Interface::Video

ENG_COMPONENT(TavroUtils::Interface::Video::OverlayFace);
