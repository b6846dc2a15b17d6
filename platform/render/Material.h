// A named flat colour that renderers share by reference.
//
//   MaterialRef red = MakeMaterial("mat_Red", {0.9f, 0.1f, 0.1f, 1.0f});
//   renderer->materials = {red, red};
//
// Materials are immutable once made: to change how something looks, swap the slot.
#pragma once

#include "platform/Math.h"

#include <memory>
#include <string>

namespace ty {

struct Material {
    std::string name;
    Vector4 color{1.0f, 1.0f, 1.0f, 1.0f}; // RGBA
    bool transparent = false;              // blended, drawn after the opaque pass
};

using MaterialRef = std::shared_ptr<const Material>;

inline MaterialRef MakeMaterial(std::string name, Vector4 color, bool transparent = false) {
    return std::make_shared<const Material>(Material{std::move(name), color, transparent});
}

} // namespace ty
