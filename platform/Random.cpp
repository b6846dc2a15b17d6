/*
 * Turns one 64-bit seed into a repeatable stream of numbers. Seeding fills four words of state,
 * each raw draw advances them, and the range methods map the raw bits to an int or a float. The
 * free functions at the end all draw from the current World's generator, so they share one
 * sequence and an added draw shifts the results after it.
 */
#include "platform/Random.h"

#include "platform/World.h"

namespace ty {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void RandomGenerator::Seed(uint64_t seed) {
    for (uint64_t& s : s_)
        s = SplitMix(seed);
}

uint64_t RandomGenerator::Next() { // xoshiro256**
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int RandomGenerator::Int(int lo, int hi) {
    // Returns without a draw, so a one-value range leaves the sequence where it was.
    if (hi <= lo) return lo;
    // Widened before subtracting: over the full int range hi - lo would overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do
        r = Next();
    while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float RandomGenerator::Float(float lo, float hi) {
    // 24 bits over 2^24 - 1 reaches both ends exactly.
    double u = static_cast<double>(Next() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

int Random::Int(int lo, int hi) { return World::Current().random().Int(lo, hi); }
float Random::Float(float lo, float hi) { return World::Current().random().Float(lo, hi); }
float Random::Value() { return World::Current().random().Value(); }

} // namespace ty
