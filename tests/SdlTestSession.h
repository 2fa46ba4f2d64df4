#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Vireo/Color.h"
#include "Vireo/Display.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"

namespace TestSupport {

// A real window and renderer on SDL's offscreen video driver, which needs no X server and still
// gives the OpenGL renderer that start-up picks; audio, when a suite starts it, on the dummy
// driver. SDL is started and stopped around every test, and the environment it reads is put
// back after each, so tests may share a process in any order.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The colour of one pixel of the current render target.
    Vireo::Color PixelAt(int x, int y);

    // Draws into a fresh target texture of the given size, cleared to transparent black, so
    // that reading pixels back sees only what the test drew.
    SDL_Texture* UseFreshTarget(int width, int height);

    // Writes a solid-colour PNG of the given size; for textures the test loads.
    static void WritePng(const std::string& path, int width, int height, const Vireo::Color& color);

    // Subclasses change the environment through it before RendererTest::SetUp; it is put back
    // when the test is over.
    ScopedEnvironment environment;
    std::unique_ptr<Vireo::Display> display;
    // What Create2D logged, without time stamps.
    std::vector<std::string> report;
    SDL_Texture* target = nullptr;
};

}  // namespace TestSupport
