// PNG output through stb_image_write.
//
//   WritePng("shot.png", 1080, 1920, rgba, &error);   // rgba: top row first
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ty::gles {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error = nullptr);

} // namespace ty::gles
