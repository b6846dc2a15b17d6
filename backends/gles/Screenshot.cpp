/*
 * Builds one frame of the world, draws it with the shared offscreen renderer and writes the pixels
 * as a PNG, stopping at the first step that fails.
 */
#include "backends/gles/Screenshot.h"

#include "backends/gles/OffscreenRenderer.h"
#include "backends/gles/Png.h"
#include "backends/gles/SceneWalker.h"

namespace ty {

bool RenderScreenshot(World& world, const std::string& pngPath, int width, int height,
                      std::string* error) {
    // Checked before a renderer is asked for; 8192 itself is still accepted on either side.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        if (error) *error = "screenshot size out of range";
        return false;
    }
    gles::OffscreenRenderer* renderer = gles::OffscreenRenderer::Shared(error);
    if (!renderer) return false;
    // Pictures for people: 4x multisampled edges.
    if (!renderer->Draw(gles::BuildFrame(world, width, height), width, height, 4)) {
        if (error) *error = "cannot make a framebuffer of that size";
        return false;
    }
    return gles::WritePng(pngPath, width, height, renderer->ReadRgba(), error);
}

} // namespace ty
