// Bakes the UI font's distance-field atlas once, at build time, for the web build.
//
//   node tiltyard-font-bake.js OUT     # writes Font::Embedded().Serialize() to OUT, its atlas
//                                      # as prediction residuals (AtlasPrediction.h)
#include "backends/gles/AtlasPrediction.h"
#include "backends/gles/Font.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: font-bake OUT\n");
        return 2;
    }
    const ty::gles::Font& font = ty::gles::Font::Embedded();
    auto bytes = font.Serialize();
    // The atlas is the last of the bytes; Font::Embedded restores it.
    const size_t texels = static_cast<size_t>(font.atlasWidth()) * font.atlasHeight();
    ty::gles::PredictTexels(bytes.data() + bytes.size() - texels, font.atlasWidth(),
                            font.atlasHeight());
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
        std::fprintf(stderr, "font-bake: cannot write %s\n", argv[1]);
        return 1;
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
