#pragma once
// The fixture of the tests that render the game in an offscreen window and read its pictures back:
// SDL's offscreen video and dummy audio drivers (unless the caller chose others), and a skip where
// no GL context can be made.
#include "tests/support/PngPicture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tests {

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string why;
        if (!GlContextAvailable(why)) GTEST_SKIP() << "no GL context can be made here: " << why;
    }
};

} // namespace tests
