// CoinPool: the rider's idle UI coins and their flight to the money counter.
#include "game/rider/CoinPool.h"

#include "game/flow/ScoreManager.h"
#include "game/rider/CharacterControl.h"
#include "platform/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <limits>

namespace ty {

namespace {
const Vector2 kCoinRest{250.0f, -350.0f};
} // namespace

void CoinPool::PrepareCoins() {
    rider_.coinsQueue.clear();
    Transform* target = rider_.targetCoinsPos.get();
    for (int i = 0; rider_.coinsPrefab && i < rider_.maxCoins; ++i) {
        GameObject* coin = Instantiate(*rider_.coinsPrefab);
        coin->transform()->SetParent(target, true);
        if (auto* rt = coin->GetComponent<RectTransform>()) rt->SetAnchoredPosition(kCoinRest);
        coin->transform()->SetLocalScale(Vector3{1.0f});
        coin->SetActive(false);
        rider_.coinsQueue.push_back(coin);
    }
}

void CoinPool::AnimateCoins() {
    const double money = ScoreManager::Instance ? ScoreManager::Instance->currentStageMoney : 0.0;
    // Truncated towards zero; beyond the int range only the pool's size matters anyway.
    int amount = 0;
    if (money >= static_cast<double>(std::numeric_limits<int>::max()))
        amount = std::numeric_limits<int>::max();
    else if (money > 0)
        amount = static_cast<int>(std::trunc(money));
    AnimateCoins(amount);
}

// A coin is back in the queue only once its flight has ended, so a repetition that finds
// the queue empty flies nothing (and is not made up later).
void CoinPool::AnimateCoins(int amount) {
    Transform* target = rider_.targetCoinsPos.get();
    for (int i = 0; i < amount && !rider_.coinsQueue.empty(); ++i) {
        Ref<GameObject> ref = rider_.coinsQueue.front();
        rider_.coinsQueue.pop_front();
        GameObject* coin = ref.get();
        if (!coin) continue;
        coin->SetActive(true);
        if (auto* rt = coin->GetComponent<RectTransform>()) {
            const float dx = static_cast<float>(Random::Int(-250, 249));
            const float dy = static_cast<float>(Random::Int(-250, 249));
            rt->SetAnchoredPosition(rt->currentAnchoredPosition() + Vector2{dx, dy});
        }
        const Vector3 end = target ? target->position() : coin->transform()->position();
        Ref<CharacterControl> self = &rider_;
        Tweens::Move(coin->transform(), end, Random::Float(1.7f, 2.0f))
            .SetEase(Ease::InOutBack)
            .OnComplete([self, ref] {
                GameObject* c = ref.get();
                if (!c) return;
                c->SetActive(false);
                if (CharacterControl* owner = self.get()) owner->coinsQueue.push_back(ref);
            });
    }
}

} // namespace ty
