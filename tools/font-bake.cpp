// Bakes the UI font's distance-field atlas once, at build time, for the web build: only the
// characters the game's labels show (content/LabelCharacters.h).
//
//   node tiltyard-font-bake.js OUT     # writes the font's Serialize() to OUT, its atlas as
//                                      # prediction residuals (AtlasPrediction.h)
#include "backends/gles/AtlasPrediction.h"
#include "backends/gles/Font.h"
#include "content/LabelCharacters.h"

#include <cstdio>

namespace ty {
extern const unsigned char kDejaVuSansBold[];
extern const std::size_t kDejaVuSansBoldSize;
} // namespace ty

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: font-bake OUT\n");
        return 2;
    }
    ty::gles::Font font;
    if (!font.Load(ty::kDejaVuSansBold, ty::kDejaVuSansBoldSize, 48.0f,
                   ty::content::kLabelCharacters)) {
        std::fprintf(stderr, "font-bake: the embedded font does not load\n");
        return 1;
    }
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
