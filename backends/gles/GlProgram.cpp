/*
 * Builds a GL program from two lists of source parts: each stage is compiled, then both are
 * linked, and the first step to fail deletes the objects made so far and returns 0 with GL's log
 * in `error`.
 */
#include "backends/gles/GlProgram.h"

#include "backends/gles/Gl.h"

#include <vector>

namespace ty::gles {
namespace {

GLuint Compile(GLenum type, std::initializer_list<const char*> parts, std::string* error) {
    GLuint shader = glCreateShader(type);
    std::vector<const char*> sources(parts);
    // With no length array GL reads each part up to its terminating null and joins them with
    // nothing between, so a #version line has to open the first part.
    glShaderSource(shader, GLsizei(sources.size()), sources.data(), nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error) *error = std::string("shader compile failed: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

unsigned LinkProgram(std::initializer_list<const char*> vertex,
                     std::initializer_list<const char*> fragment, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked by this and lives until its program is deleted, so neither
    // outcome of the link has shaders left to free.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        if (error) *error = std::string("program link failed: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace ty::gles
