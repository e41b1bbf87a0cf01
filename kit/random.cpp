// The kit's random generator: MT19937 with its 1998 seeding rule, and RandomInt on top of it.
#include "kit/random.h"

#include "kit/kit.h"

namespace {

constexpr int kStateSize = 624;
constexpr int kShift = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;

struct Generator {
    uint32_t state[kStateSize];
    int next = kStateSize;
};

Generator generator;
bool seeded = false;
uint32_t seedInUse = 0;
uint64_t drawn = 0;  // raw numbers taken since the seeding

uint32_t Mixed(uint32_t current, uint32_t next, uint32_t far) {
    const uint32_t y = (current & kUpperMask) | (next & kLowerMask);
    return far ^ (y >> 1) ^ ((y & 1u) != 0 ? kMatrixA : 0u);
}

// One turn of the twist: refills the whole state from the previous one. Word i mixes words i
// and i + 1 with word i + 397, all taken round the state; the three loops only spare the
// wrapping, which keeps a long skip fast.
void Twist() {
    uint32_t* state = generator.state;
    int i = 0;
    for (; i < kStateSize - kShift; ++i)
        state[i] = Mixed(state[i], state[i + 1], state[i + kShift]);
    for (; i < kStateSize - 1; ++i)
        state[i] = Mixed(state[i], state[i + 1], state[i + kShift - kStateSize]);
    state[i] = Mixed(state[i], state[0], state[kShift - 1]);
    generator.next = 0;
}

}  // namespace

// The 1998 rule: mt[0] = seed, mt[i] = 69069 * mt[i - 1] (mod 2^32).
void SeedRandom(uint32_t seed) {
    generator.state[0] = seed;
    for (int i = 1; i < kStateSize; ++i) generator.state[i] = 69069u * generator.state[i - 1];
    generator.next = kStateSize;
    seeded = true;
    seedInUse = seed;
    drawn = 0;
}

uint32_t NextRandom32() {
    if (!seeded) SeedRandom(4357);  // the generator's own default before anyone seeds it
    if (generator.next >= kStateSize) Twist();
    uint32_t y = generator.state[generator.next++];
    drawn += 1;
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

uint32_t RandomSeed() { return seeded ? seedInUse : 4357; }

uint64_t RandomPosition() { return drawn; }

// Only the state matters for the next draw, so a skip needs no tempering: whole turns of the
// twist, then a move within the state.
void SkipRandom(uint64_t count) {
    if (!seeded) SeedRandom(4357);
    drawn += count;
    while (count > 0) {
        if (generator.next >= kStateSize) Twist();
        const uint64_t inState = static_cast<uint64_t>(kStateSize - generator.next);
        const uint64_t step = count < inState ? count : inState;
        generator.next += static_cast<int>(step);
        count -= step;
    }
}

// 0..n, uniform over the n + 1 values: (r * (n + 1)) >> 32 in 64 bits. A negative n has no
// values to choose from and gives 0; a number is drawn all the same, as for every call.
int32_t RandomInt(int32_t n) {
    uint64_t r = NextRandom32();
    if (n <= 0) return 0;
    return static_cast<int32_t>((r * (static_cast<uint64_t>(n) + 1)) >> 32);
}
