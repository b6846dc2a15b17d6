/*
 * Turns a colour name into a shared material. A fixed table gives the colour and transparency of
 * the known names; Get reads it the first time a name is asked for, makes the material and keeps
 * it in a map, so later calls for that name return the same reference. A small table keyed by the
 * text's address sits in front of the map to spare repeated string lookups. These tables are
 * function statics changed without a lock, so calls to Get must not overlap.
 */
#include "content/Palette.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace ty::palette {

namespace {
struct Entry {
    Vector4 color;
    // Not worked out from the alpha: a row with an alpha below 1 has to set this too, as "glass"
    // does with 0.62.
    bool transparent = false;
};
const std::map<std::string, Entry>& Table() {
    static const std::map<std::string, Entry> table = {
        {"road", {Rgb(196, 164, 120)}},
        {"roadEdge", {Rgb(150, 118, 82)}},
        {"grass", {Rgb(110, 178, 92)}},
        {"barrier", {Rgb(235, 235, 225)}},
        {"playerArmor", {Rgb(70, 130, 230)}},
        {"playerCloth", {Rgb(40, 80, 190)}},
        {"enemyArmor", {Rgb(215, 70, 60)}},
        {"enemyCloth", {Rgb(150, 30, 40)}},
        {"finalArmor", {Rgb(60, 60, 70)}},
        {"finalCloth", {Rgb(120, 30, 140)}},
        {"skin", {Rgb(240, 200, 160)}},
        {"helmet", {Rgb(200, 205, 215)}},
        {"horseBrown", {Rgb(140, 90, 50)}},
        {"horseWhite", {Rgb(235, 230, 220)}},
        {"horseBlack", {Rgb(45, 40, 40)}},
        {"mane", {Rgb(60, 40, 25)}},
        {"lance", {Rgb(230, 200, 90)}},
        {"lanceTip", {Rgb(200, 205, 215)}},
        {"lanceSegment", {Rgb(250, 150, 40)}},
        {"shield", {Rgb(250, 210, 60)}},
        {"shieldRim", {Rgb(180, 120, 30)}},
        {"coin", {Rgb(255, 205, 40)}},
        {"extension", {Rgb(255, 130, 30)}},
        {"glass", {Rgb(80, 185, 255, 0.62f), true}},
        {"glassFrame", {Rgb(235, 250, 255)}},
        {"glassShard", {Rgb(190, 230, 255, 0.7f), true}},
        {"glassGlint", {Rgb(245, 252, 255, 0.9f), true}},
        {"wood", {Rgb(160, 110, 60)}},
        {"door", {Rgb(120, 75, 40)}},
        {"stone", {Rgb(170, 170, 180)}},
        {"targetGreen", {Rgb(60, 200, 90)}},
        {"targetRed", {Rgb(230, 60, 60)}},
        {"targetRim", {Rgb(245, 245, 245)}},
        {"spearBlue", {Rgb(60, 120, 240)}},
        {"spearRed", {Rgb(230, 50, 50)}},
        {"banner", {Rgb(250, 220, 80)}},
        {"flag", {Rgb(230, 60, 90)}},
        {"mat_Gray", {Rgb(130, 130, 130)}},
        {"cannonBall", {Rgb(40, 40, 45)}},
        {"marker", {Rgb(255, 255, 255, 0.0f), true}},
        {"finish", {Rgb(250, 250, 250)}},
        {"treeCrown", {Rgb(80, 160, 70)}},
        {"autumnCrown", {Rgb(225, 120, 40)}},
        {"cactus", {Rgb(70, 140, 80)}},
        {"pine", {Rgb(30, 90, 60)}},
        {"snow", {Rgb(245, 248, 252)}},
        {"lantern", {Rgb(255, 210, 90)}},
        {"tent", {Rgb(210, 60, 70)}},
        {"torch", {Rgb(255, 190, 70)}},
        {"tentNight", {Rgb(150, 120, 210)}},
        {"finishDark", {Rgb(30, 30, 30)}},
        {"sparkle", {Rgb(255, 245, 170)}},
        {"spearFlight", {Rgb(255, 236, 140)}},
        {"streak", {Rgb(255, 255, 235, 0.45f), true}},
        {"streakFaint", {Rgb(255, 255, 235, 0.2f), true}},
    };
    return table;
}
} // namespace

MaterialRef Get(const char* name) {
    static std::map<std::string, MaterialRef> made;
    // Builders ask by the same few literals thousands of times a level: a slot per address
    // remembers the last answer, checked against the name itself (an address may be reused
    // for other text).
    struct Recent {
        const char* address = nullptr;
        const std::string* name = nullptr;
        const MaterialRef* material = nullptr;
    };
    static std::array<Recent, 64> recent;
    const auto bits = reinterpret_cast<std::uintptr_t>(name);
    // Folds higher address bits into the low ones before taking the remainder by 64: address
    // 0x1040 gives 0x1040 ^ 0x41 = 0x1001, slot 1. Names that share a slot only push each other
    // out and go back to the map.
    Recent& slot = recent[(bits ^ (bits >> 6)) % recent.size()];
    // The address test comes first, so the null name of an unused slot is not read for a real
    // string.
    if (slot.address == name && *slot.name == name) return *slot.material;
    auto it = made.find(name);
    if (it == made.end()) {
        auto entry = Table().find(name);
        // An unknown name gets opaque magenta instead of an error, and that material is kept under
        // the name like the others.
        Entry e = entry != Table().end() ? entry->second : Entry{Rgb(255, 0, 255)};
        it = made.emplace(name, MakeMaterial(name, e.color, e.transparent)).first;
    }
    slot = {name, &it->first, &it->second}; // a map's elements stay where they are
    return it->second;
}

// Compares whole names, so "road" matches and "snow" does not; a new ground surface has to be
// added here by hand.
bool IsGround(const Material& material) {
    const std::string& n = material.name;
    return n == "road" || n == "roadEdge" || n == "grass" || n == "barrier";
}

} // namespace ty::palette
