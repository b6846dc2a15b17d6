/*
 * Begin hides the money label and shows the starting amount; LateUpdate then counts the active
 * children of the coin holder and raises the amount as that count falls from its peak.
 */
#include "game/ui/MoneyCountUp.h"

#include "game/ui/ShortScale.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace ty {

void MoneyCountUp::Begin(double from, double to) {
    counting_ = true;
    from_ = from;
    to_ = to;
    mostFlying_ = 0;
    waited_ = 0;
    if (Text* m = money.get()) m->color.a = 0.0f;
    if (Text* own = label.get()) own->color.a = 1.0f;
    Show(from_);
}

int MoneyCountUp::FlyingCoins() const {
    const Transform* holder = coins.get();
    if (!holder) return 0;
    int flying = 0;
    for (const Transform* c : holder->children())
        if (c->gameObject()->activeSelf()) ++flying;
    return flying;
}

// The same form as the money label's own at the end, so the hand-over shows no jump.
void MoneyCountUp::Show(double value) {
    Text* own = label.get();
    if (!own || (value == shownValue_ && own->text == shownText_)) return;
    double startShortScale = 1000000;
    bool useSymbol = true;
    shownValue_ = value;
    shownText_ = ShortScale::ParseDouble(value, 3, startShortScale, useSymbol);
    own->SetText(shownText_);
}

void MoneyCountUp::LateUpdate() {
    if (!counting_) return;
    const int flying = FlyingCoins();
    mostFlying_ = std::max(mostFlying_, flying);
    waited_ += Time::deltaTime();
    // No coin seen yet: the starting amount stays until giveUpAfter, and coins that appear even
    // later still drive the count.
    if (mostFlying_ == 0) {
        if (waited_ >= giveUpAfter) Show(to_);
        return;
    }
    // From 100 to 200 with a peak of 8 coins and 3 still flying, landed is 0.625 and the label
    // shows 162.
    const double landed = double(mostFlying_ - flying) / double(mostFlying_);
    Show(flying == 0 ? to_ : std::floor(from_ + (to_ - from_) * landed));
}

} // namespace ty
