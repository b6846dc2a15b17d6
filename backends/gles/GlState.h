// The GL state the renderer sets, remembered from frame to frame so that setting it again to
// what it already is makes no call: in a browser every GL call is a trip through the page's
// GL glue, and a frame mostly wants the state the last one left.
//
//   GlState gl;
//   gl.Enable(GL_BLEND, true);              // calls glEnable
//   gl.Enable(GL_BLEND, true);              // calls nothing
//   gl.UseProgram(program);
//   gl.Forget();                            // after others set GL behind its back
//
// Only what goes through it is known; anything unknown is set by the first ask.
#pragma once

#include "backends/gles/Gl.h"

#include <array>
#include <cstdint>
#include <limits>

namespace ty::gles {

class GlState {
  public:
    void Forget() { *this = GlState(); }

    // GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_SCISSOR_TEST and GL_POLYGON_OFFSET_FILL are
    // remembered; any other capability is set every time.
    void Enable(GLenum cap, bool on) {
        if (const int i = CapIndex(cap); i >= 0 && Same(caps_[i], int8_t(on))) return;
        on ? glEnable(cap) : glDisable(cap);
    }
    void DepthMask(bool on) {
        if (Same(depthMask_, int8_t(on))) return;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
    void DepthFunc(GLenum func) {
        if (Same(depthFunc_, func)) return;
        glDepthFunc(func);
    }
    void CullFace(GLenum face) {
        if (Same(cullFace_, face)) return;
        glCullFace(face);
    }
    void FrontFace(GLenum mode) {
        if (Same(frontFace_, mode)) return;
        glFrontFace(mode);
    }
    // Straight alpha over what is there, keeping the target's alpha: every blended pass's.
    void BlendOver() {
        if (Same(blendOver_, int8_t(1))) return;
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }
    void PolygonOffset(float factor, float units) {
        if (Same(polygonOffset_, {factor, units})) return;
        glPolygonOffset(factor, units);
    }
    void Viewport(int width, int height) {
        if (Same(viewport_, {width, height})) return;
        glViewport(0, 0, width, height);
    }
    void ClearColor(float r, float g, float b, float a) {
        if (Same(clearColor_, {r, g, b, a})) return;
        glClearColor(r, g, b, a);
    }
    void UseProgram(GLuint program) {
        if (Same(program_, program)) return;
        glUseProgram(program);
    }
    void BindVertexArray(GLuint vao) {
        if (Same(vao_, vao)) return;
        glBindVertexArray(vao);
    }
    // For a draw that reads no attributes, any vertex array will do: `fallback` only when
    // none is known to be bound.
    void BindAnyVertexArray(GLuint fallback) {
        if (vao_ == kUnknown) BindVertexArray(fallback);
    }
    void BindArrayBuffer(GLuint buffer) {
        if (Same(arrayBuffer_, buffer)) return;
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
    }
    // On texture unit 0 or 1; unit 0 is left active, so uploads go to its texture.
    void BindTexture2D(unsigned unit, GLuint texture) {
        if (textures_[unit] == texture && unit0_ == 1) return;
        if (unit != 0 || unit0_ != 1) glActiveTexture(GL_TEXTURE0 + unit);
        if (!Same(textures_[unit], texture)) glBindTexture(GL_TEXTURE_2D, texture);
        if (unit != 0) glActiveTexture(GL_TEXTURE0);
        unit0_ = 1;
    }

  private:
    static constexpr GLuint kUnknown = ~GLuint(0);
    template <class T> static bool Same(T& known, T now) {
        if (known == now) return true;
        known = now;
        return false;
    }
    static int CapIndex(GLenum cap) {
        switch (cap) {
        case GL_DEPTH_TEST:
            return 0;
        case GL_BLEND:
            return 1;
        case GL_CULL_FACE:
            return 2;
        case GL_SCISSOR_TEST:
            return 3;
        case GL_POLYGON_OFFSET_FILL:
            return 4;
        default:
            return -1;
        }
    }

    int8_t caps_[5] = {-1, -1, -1, -1, -1}; // -1 unknown, else on or off
    int8_t depthMask_ = -1;
    int8_t blendOver_ = -1;
    int8_t unit0_ = -1; // 1: unit 0 is the active one
    GLenum depthFunc_ = kUnknown, cullFace_ = kUnknown, frontFace_ = kUnknown;
    // NaN: equal to nothing, so set by the first ask.
    static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    std::array<float, 2> polygonOffset_{kNaN, 0};
    std::array<float, 4> clearColor_{kNaN, 0, 0, 0};
    std::array<int, 2> viewport_{-1, -1};
    GLuint program_ = kUnknown, vao_ = kUnknown, arrayBuffer_ = kUnknown;
    std::array<GLuint, 2> textures_{kUnknown, kUnknown};
};

} // namespace ty::gles
