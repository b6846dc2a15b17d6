// The GL state a frame sets, remembered so that setting it again to what it already is makes
// no call: in a browser every GL call is a trip through the page's GL glue.
//
//   GlState gl;
//   gl.Forget();                            // at the start of a frame: others may have set GL
//   gl.Enable(GL_BLEND, true);              // calls glEnable
//   gl.Enable(GL_BLEND, true);              // calls nothing
//   gl.UseProgram(program);
//
// Only what goes through it is known; anything unknown is set by the first ask.
#pragma once

#include "backends/gles/Gl.h"

#include <cstdint>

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
    void FrontFace(GLenum mode) {
        if (Same(frontFace_, mode)) return;
        glFrontFace(mode);
    }
    // Straight alpha over what is there, keeping the target's alpha: every blended pass's.
    void BlendOver() {
        if (Same(blendOver_, int8_t(1))) return;
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }
    void UseProgram(GLuint program) {
        if (Same(program_, program)) return;
        glUseProgram(program);
    }
    void BindVertexArray(GLuint vao) {
        if (Same(vao_, vao)) return;
        glBindVertexArray(vao);
    }
    void BindArrayBuffer(GLuint buffer) {
        if (Same(arrayBuffer_, buffer)) return;
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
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
    GLenum frontFace_ = kUnknown;
    GLuint program_ = kUnknown, vao_ = kUnknown, arrayBuffer_ = kUnknown;
};

} // namespace ty::gles
