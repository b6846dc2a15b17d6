/*
 * Checks that the pixels fill the stated size, then has stb_image_write encode and write the file.
 */
#include "backends/gles/Png.h"

#include <stb_image_write.h>

namespace ty::gles {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
    // Exactly four bytes a pixel: 2 by 3 needs 24.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * height * 4) {
        if (error) *error = "no image to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace ty::gles
