// One number for the whole UI state of a world: every RectTransform's values, where the
// sync has put it (its Transform and its corners on screen), bit for bit, in creation order.
//
//   std::vector<uint64_t> frames;
//   frames.push_back(UiStateDigest(world));   // after each frame; compare two runs
#pragma once

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <cstring>

namespace ty::test {

inline uint64_t UiStateDigest(const World& world) {
    uint64_t h = 1469598103934665603ull; // FNV-1a over the bytes
    auto mix = [&h](const auto& value) {
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (unsigned char b : bytes)
            h = (h ^ b) * 1099511628211ull;
    };
    for (const auto& object : world.objects()) {
        const RectTransform* rt = object->GetComponent<RectTransform>();
        if (!rt) continue;
        const Transform& t = *object->transform();
        mix(t.localPosition());
        mix(t.localRotation());
        mix(t.localScale());
        mix(rt->anchoredPosition());
        mix(rt->currentAnchoredPosition());
        mix(rt->sizeDelta());
        mix(rt->anchorMin());
        mix(rt->anchorMax());
        mix(rt->pivot());
        mix(rt->ScreenCorners());
    }
    return h;
}

} // namespace ty::test
