// The child orders the game relies on: where, among an object's children, the game finds
// a part by its index. Content builds its objects in these orders, game code indexes only
// through these names, and a test checks each one on the scene that content builds.
//
//   horse = transform()->GetChild(childorder::rider::kHorse);
#pragma once

namespace ty::childorder {

// A rider's object (every CharacterControl).
namespace rider {
inline constexpr int kHorse = 0;       // carries the horse's AudioSource
inline constexpr int kLoseTrigger = 1; // the final opponent only: the lost duel's battle trigger
inline constexpr int kWinTrigger = 2;  // the final opponent only: the won duel's battle trigger
inline constexpr int kDuelMarker = 3;  // shown for the first two seconds of a duel
inline constexpr int kLanceHolder = 4; // holds the lance
inline constexpr int kShieldVisual = 5;
} // namespace rider

namespace horse {
inline constexpr int kAnimated = 0; // carries the horse's Animator
}

namespace ragdoll {
inline constexpr int kMesh = 0; // carries the SkinnedMeshRenderer that turns grey
}

namespace lanceHolder {
inline constexpr int kLance = 0; // carries the SpearLength (its `Spear`)
}

// The lance (`SpearLength::Spear`): its model holds the base, then the nine segments.
namespace lance {
inline constexpr int kModel = 0;
inline constexpr int kFirstSegment = 2; // of the model; children 0 and 1 are the base
inline constexpr int kSegments = 9;
} // namespace lance

// The parent of `PlayerShieldPos` holds two children before a shield is attached to it.
namespace shieldMount {
inline constexpr int kAttachedShield = 2;
}

// The attached shield (`PlayerShieldPref`).
namespace shield {
inline constexpr int kPlate = 0; // carries the body that is kinematic while carried
}

// A door (DoorController).
namespace door {
inline constexpr int kBlocker = 3; // carries the box volume enabled while the door is shut
}

// The parent of a GlassShatterer.
namespace shatterWall {
inline constexpr int kBroken = 1; // the broken glass, whose children carry mesh colliders
}

// A GlassObstcale's lane groups: child 0 is never drawn as a variant.
namespace glassGroup {
inline constexpr int kFirstVariant = 1;
inline constexpr int kFirstUnaimedLeftVariant = 4; // the opponent aims at the left's 1..3
} // namespace glassGroup

// A Target's right group.
namespace targetGroup {
inline constexpr int kColourSpear = 0; // carries the RedBlueSpear
}

// A RedBlueSpear prop.
namespace redBlueSpear {
inline constexpr int kBlue = 1;
inline constexpr int kRed = 2;
} // namespace redBlueSpear

} // namespace ty::childorder
