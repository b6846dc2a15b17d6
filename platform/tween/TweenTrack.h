// What a tween moves: reads its start once, then writes a position along the way.
//
//   class MyTrack : public TweenTrack {
//       void Capture() override { start = read(); }
//       void Apply(float p, int cycle) override { write(start + (end - start) * (cycle + p)); }
//   };
//   world.System<TweenSystem>().Add(std::make_unique<MyTrack>(...), 0.5f, owner->id());
//
// `p` is eased progress (0 at the start, 1 at the end, beyond either with overshooting
// curves); `cycle` counts completed cycles of an incremental loop and is 0 otherwise.
// Apply(1, 0) must write the exact end value. Stop runs once when the tween is over (done,
// killed or its target gone), only if Capture has run.
#pragma once

namespace ty {

class AxisAddTrack;

class TweenTrack {
  public:
    virtual ~TweenTrack() = default;
    // Reads the start value; runs once, on the tween's first step after its delay.
    virtual void Capture() = 0;
    virtual void Apply(float p, int cycle) = 0;
    virtual void Stop() {}
    // For a tween quiet while its target is hidden: the track holds its writes while quiet
    // (what EffectStack::SetQuiet does), or writes on regardless.
    virtual void SetQuiet(bool) {}
    // The spin this is, if it is one: the tween step writes runs of them in line.
    virtual AxisAddTrack* AsSpin() { return nullptr; }
};

} // namespace ty
