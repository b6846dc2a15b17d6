/*
 * Keeps a lance's visible segments in step with a count from 0 to kMaxLength. The parts are
 * gathered from the model's children in order; growing and shrinking then each switch one segment.
 * The count doubles as the index of the next segment to show, so one method undoes the other.
 */
#include "game/rider/SpearLength.h"

#include "game/ChildOrder.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

#include <string>

namespace ty {

namespace {
constexpr int kMaxLength = childorder::lance::kSegments;
} // namespace

void SpearLength::Start() { CollectParts(); }

// A repeat call keeps the current length, since collecting again would set it to 0.
void SpearLength::InitSpearParts() {
    if (!spearParts.empty()) return;
    CollectParts();
}

void SpearLength::CollectParts() {
    length = 0;
    spearParts.clear();
    spearModel = Spear->transform()->GetChild(childorder::lance::kModel);
    Ref<Transform>* exts[] = {&ext1, &ext2, &ext3, &ext4, &ext5, &ext6, &ext7, &ext8, &ext9};
    for (int i = 0; i < kMaxLength; ++i) {
        *exts[i] = spearModel->GetChild(childorder::lance::kFirstSegment + i);
        spearParts.push_back(*exts[i]);
    }
}

void SpearLength::IncreaseLength() {
    if (length > kMaxLength - 1) return;
    ++length;
    const std::string line = "Length now " + std::to_string(length);
    Debug::Log(line);
    if (static_cast<size_t>(length) <= spearParts.size())
        if (auto* part = spearParts[static_cast<size_t>(length - 1)].get())
            part->gameObject()->SetActive(true);
    Debug::Log(line);
}

void SpearLength::DecreaseLength() {
    if (length <= 0) return;
    // Counting down first makes length the index of the last shown segment: from 3 it becomes 2,
    // and spearParts[2], the third, is hidden.
    --length;
    if (static_cast<size_t>(length) < spearParts.size())
        if (auto* part = spearParts[static_cast<size_t>(length)].get())
            part->gameObject()->SetActive(false);
    Debug::Log("Length now " + std::to_string(length));
}

} // namespace ty
