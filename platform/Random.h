// The game's one seeded random generator. Same seed and input, same draws.
//
//   int n = Random::Int(1, 4);         // both ends included
//   float x = Random::Float(-1, 1);    // closed range
//
// The mapping from bits to ranges is our own, so every standard library draws alike.
#pragma once

#include <cstdint>

namespace ty {

class RandomGenerator {
  public:
    explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();
    int Int(int lo, int hi);         // uniform in [lo, hi]; lo when hi < lo
    float Float(float lo, float hi); // uniform in [lo, hi]
    float Value() { return Float(0.0f, 1.0f); }

  private:
    uint64_t s_[4];
};

namespace Random {
int Int(int lo, int hi);
float Float(float lo, float hi);
float Value();
} // namespace Random

} // namespace ty
