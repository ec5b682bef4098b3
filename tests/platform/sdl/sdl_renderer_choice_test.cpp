// The OpenGL renderer names that mean drawing on the CPU, told apart from
// those of real graphics chips.

#include <gtest/gtest.h>

#include "platform/sdl/sdl_renderer_choice.h"

namespace {

TEST(RendererChoice, TellsTheCpuRasterisersFromTheGraphicsChips) {
    struct Case {
        const char* name;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdl_backend::IsSoftwareRasteriser(c.name), c.software)
            << (c.name != nullptr ? c.name : "no name");
    }
}

}  // namespace
