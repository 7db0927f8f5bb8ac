#pragma once

// The key of the stored-text scrambling, shared by the decoders and the encoder.
// Changing any of these makes every shipped DATA.mdb unreadable.
namespace keymaterial {

// The check character's code is the text's length plus this offset.
inline constexpr int CheckOffset = 9;
// Longest plain text a stored text can hold (a code is at most 255).
inline constexpr int MaxTextLength = 255 - CheckOffset;

// Fractions of the length that cut the positions into four bands.
inline constexpr double BandFraction[3] = {0.29, 0.53, 0.78};
// A position divisible by the first modulus is of class 1, else one divisible
// by the second is of class 2, else class 3.
inline constexpr int ClassModulus[2] = {3, 5};
// KeyDigit scales values between -1 and 1 up by this factor.
inline constexpr double KeyScale = 7.3;

// The position's key value for band 1..4 and class 1..3, from the two record
// numbers a, b and the position i.
double Formula(int band, int klass, double a, double b, double i);

// Band and class of position i (1-based) of a text of length n.
int BandOf(int i, int n);
int ClassOf(int i);

} // namespace keymaterial
