// Shader compiling and linking for the renderer's passes (GL types stay in .cpp files).
//
//   unsigned program = LinkProgram(kSkyVertex, {kSkyFragment}, &error);   // 0 on failure
#pragma once

#include <initializer_list>
#include <string>

namespace ty::gles {

// Links a vertex shader with a fragment shader, each given in parts; 0 with the log in
// `error`.
unsigned LinkProgram(std::initializer_list<const char*> vertex,
                     std::initializer_list<const char*> fragment, std::string* error);
inline unsigned LinkProgram(const char* vertex, std::initializer_list<const char*> fragment,
                            std::string* error) {
    return LinkProgram({vertex}, fragment, error);
}

} // namespace ty::gles
