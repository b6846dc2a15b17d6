// Offscreen rendering for pixel tests: skips with the reason when the machine has no EGL.
//
//   TEST_F(RenderTest, Something) {
//       Image img = Draw(frame, 540, 960);
//       EXPECT_TRUE(img.Near(img.At(10, 10), {255, 0, 0}));
//   }
#pragma once

#include "backends/gles/OffscreenRenderer.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

namespace ty::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Pixels with the origin at the bottom left, as the engine's screen coordinates are.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // top row first

    Rgb At(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(height - 1 - y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool Near(Rgb a, Rgb b, int tolerance = 40) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // Pixels in [x0,x1)x[y0,y1) for which `pred` holds.
    template <class F> int Count(int x0, int y0, int x1, int y1, F pred) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += pred(At(x, y)) ? 1 : 0;
        return n;
    }
    // Distinct colours (to 5 bits a channel) in the region.
    int Colours(int x0, int y0, int x1, int y1) const;
};

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        renderer = gles::OffscreenRenderer::Shared(&why);
        if (!renderer) GTEST_SKIP() << "no EGL device for offscreen rendering: " << why;
    }
    Image Draw(const gles::FrameDraw& frame, int width, int height) {
        EXPECT_TRUE(renderer->Draw(frame, width, height));
        return {width, height, renderer->ReadRgba()};
    }
    // A camera in the world's own convention: +x right, +y up, +z forward.
    static gles::SceneView LookAt(Vector3 eye, Vector3 target, float aspect, float fovDeg = 60) {
        gles::SceneView v;
        v.view = glm::lookAtLH(eye, target, Vector3{0, 1, 0});
        v.projection = glm::perspectiveLH_NO(glm::radians(fovDeg), aspect, 0.3f, 1000.0f);
        v.cameraPosition = eye;
        return v;
    }
    static Matrix4 Place(Vector3 position, Vector3 scale = Vector3{1.0f}) {
        return glm::scale(glm::translate(Matrix4{1.0f}, position), scale);
    }

    gles::OffscreenRenderer* renderer = nullptr;
};

inline int Image::Colours(int x0, int y0, int x1, int y1) const {
    std::vector<bool> seen(1 << 15);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgb c = At(x, y);
            int key = (c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3);
            if (!seen[key]) {
                seen[key] = true;
                ++n;
            }
        }
    return n;
}

} // namespace ty::test
