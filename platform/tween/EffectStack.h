// Shakes and punches on one value of one object, added up over the value at rest.
//
//   auto stack = system.EffectsOn(t->id(), EffectChannel::LocalScale, LocalScaleOf(t));
//   int me = stack->Join();            // the first effect to join records the rest value
//   stack->Move(me, {0.1f, 0.1f, 0}); // writes rest + every effect's offset
//   stack->Leave(me);                 // the last one to leave writes the rest value exactly
//
// So effects started on top of each other never push the object further than the sum of
// their amplitudes, and leave no trace once they have all ended. A value moved by someone
// else while effects run becomes the new rest.
#pragma once

#include "platform/Math.h"

#include <functional>
#include <utility>
#include <vector>

namespace ty {

class Transform;

enum class EffectChannel { LocalPosition, LocalScale, AnchoredPosition };

// How the effects reach their value: `read` returns false once its owner has died.
struct EffectValue {
    std::function<bool(Vector3&)> read;
    std::function<void(Vector3)> write;
};
EffectValue LocalPositionOf(Transform* t);
EffectValue LocalScaleOf(Transform* t);

class EffectStack {
  public:
    // Room for a few effects at once: one joining on its first step then allocates nothing.
    explicit EffectStack(EffectValue value) : value_(std::move(value)) { offsets_.reserve(4); }

    // A new effect, at offset zero; returns its slot.
    int Join();
    // Sets the effect's offset and writes the value.
    void Move(int slot, Vector3 offset);
    // The effect is over: its offset goes with it (written even while quiet).
    void Leave(int slot);
    // While quiet the value is left as it is and what the effects would write is kept, for
    // a value nobody reads or writes meanwhile (a hidden element's scale); going loud again
    // writes it, unless the value was moved meanwhile after all.
    void SetQuiet(bool quiet);

  private:
    Vector3 Offsets() const;
    void AdoptOutsideMove(const Vector3& value);
    void Write(bool evenIfQuiet = false);

    EffectValue value_;
    Vector3 rest_{0.0f};
    Vector3 written_{0.0f}; // rest + offsets as last worked out
    Vector3 shown_{0.0f};   // what the value was last given
    bool quiet_ = false;
    std::vector<std::pair<int, Vector3>> offsets_; // in the order the effects joined
    int nextSlot_ = 0;
};

} // namespace ty
