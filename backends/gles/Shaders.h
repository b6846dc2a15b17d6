// GLSL ES 3.00 sources for the renderer; WebGL 2 takes them unchanged.
//
//   GLuint program = LinkProgram(kMeshVertex, kMeshFragment, &error);
//
// Programs: meshes (instanced, lit, fogged), sky (full-screen gradient), blob shadows
// (instanced ground discs), UI (rects, procedural sprites, distance-field text) and the
// full-screen overlay (vignette, flash).
#pragma once

namespace ty::gles {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kOverlayFragment; // uses kSkyVertex

} // namespace ty::gles
