// How the scene is lit and what colours its sky and its named materials are drawn in, for
// looks that change with the level. Render only: nothing in the game reads it back.
//
//   auto* env = sky->AddComponent<Environment>();
//   env->skyTop = {0.2f, 0.1f, 0.4f};
//   env->recolour["grass"] = {0.9f, 0.95f, 1.0f, 1.0f};   // snow where grass was
//
// The renderer uses the first enabled Environment on an active object; without one it keeps
// its own defaults, which these match.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <map>
#include <string>

namespace ty {

class World;

class Environment : public Component {
  public:
    Vector3 toLight{-0.35f, 0.85f, -0.4f}; // towards the sun
    Vector3 lightColor{0.85f, 0.82f, 0.75f};
    Vector3 ambient{0.42f, 0.45f, 0.52f};
    Vector3 skyTop{0.30f, 0.55f, 0.92f};
    Vector3 skyHorizon{0.80f, 0.89f, 0.98f};
    Vector3 ground{0.55f, 0.62f, 0.50f}; // below the horizon
    // Material name -> the colour drawn instead (alpha kept from the material).
    std::map<std::string, Vector3> recolour;

    static Environment* Of(World& world);
};

} // namespace ty
