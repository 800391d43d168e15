// The renderer strings of OpenGL drivers: those that rasterise on the processor, and real
// graphics cards.

#include "engine/render/renderer_choice.h"

#include <gtest/gtest.h>

namespace {

// Feeds driver strings to isSoftwareRasteriser and option words to rendererChoiceNamed and
// compares the answers, with no window or GL context needed.
TEST(RendererChoice, TheDriversThatDrawOnTheProcessorAreToldFromGraphicsCards) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // The Radeon string contains "LLVM" yet counts as hardware, so a match on that word alone
    // would misfile it. An empty string counts as hardware too.
    for (const Case c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
          Case{"Software Rasterizer", true}, Case{"Mesa X11 swrast", true},
          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
          Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
          Case{"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6)", false}, Case{"", false}})
        EXPECT_EQ(eng::isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RendererChoice, NamesAreTheOptionsOwn) {
    EXPECT_EQ(eng::rendererChoiceNamed("auto"), eng::RendererChoice::Auto);
    EXPECT_EQ(eng::rendererChoiceNamed("accelerated"), eng::RendererChoice::Accelerated);
    EXPECT_EQ(eng::rendererChoiceNamed("software"), eng::RendererChoice::Software);
    // Matching is case-sensitive, and an unknown word gives nullopt instead of falling back to
    // Auto.
    EXPECT_EQ(eng::rendererChoiceNamed("Software"), std::nullopt);
    EXPECT_EQ(eng::rendererChoiceNamed("opengl"), std::nullopt);
}

}  // namespace
