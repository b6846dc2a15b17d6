// Bakes the UI font's distance-field atlas once, at build time, for the web build.
//
//   node tiltyard-font-bake.js OUT     # writes Font::Embedded().Serialize() to OUT
#include "backends/gles/Font.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: font-bake OUT\n");
        return 2;
    }
    const auto bytes = ty::gles::Font::Embedded().Serialize();
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
        std::fprintf(stderr, "font-bake: cannot write %s\n", argv[1]);
        return 1;
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
