#pragma once

#include "Seam.h"

// The random draw behind the saying choice and the season picture: re-seeded
// from the clock before a draw, each draw a single-precision value 0 <= r < 1.
namespace platform {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    virtual float draw() = 0;
};

Seam<RandomSource>& randomSeam();

void Randomize();
float Rnd();

// floor(r * n) as the single-precision product gives it, kept within 0 .. n-1
// (the product can round up to n itself when r is just below 1 and n is large).
int RandomIndex(float r, int n);

} // namespace platform
