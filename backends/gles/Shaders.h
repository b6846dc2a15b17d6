// GLSL ES 3.00 sources for the renderer; WebGL 2 takes them unchanged.
//
//   unsigned program = LinkProgram({"#version 300 es\n", kMeshDrawEach, kMeshVertex},
//                                  {kMeshFragment}, &error);   // GlProgram.h
//
// Programs: meshes (instanced from a texture, lit and fogged per vertex), sky (a screen grid of
// gradient colours), blob shadows (instanced ground discs), UI (rects, atlas sprites,
// distance-field text), the full-screen overlay (vignette, flash) and the sprite baker.
#pragma once

namespace ty::gles {

extern const char* const kMeshDrawMulti; // WEBGL_multi_draw's gl_DrawID
extern const char* const kMeshDrawEach;  // a uniform set before each draw
extern const char* const kMeshVertex;    // after "#version 300 es" and one of the two
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;    // full-screen triangle
extern const char* const kSkyRayVertex; // the sky's grid
extern const char* const kSkyFragment;  // uses kSkyRayVertex
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kOverlayFragment; // uses kSkyVertex
// The sprite baker's fragment shader in three parts (header, library, main); with
// kSkyVertex it fills the sprite atlas once at start-up.
extern const char* const kSpriteBakeHeader;
extern const char* const kSpriteLibrary;
extern const char* const kSpriteBakeMain;

} // namespace ty::gles
