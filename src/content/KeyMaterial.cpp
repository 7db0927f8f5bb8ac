#include "KeyMaterial.h"

#include <cmath>

namespace keymaterial {
namespace {
double sqr(double x) { return x * x; }
} // namespace

double Formula(int band, int klass, double a, double b, double i)
{
    using std::cos, std::sin, std::sqrt, std::tan;
    switch (band * 10 + klass) {
    case 11: return sin(a) * i;
    case 12: return cos(i) * sqrt(b);
    case 13: return tan(i) * sqr(b);
    case 21: return sqrt(i) * cos(a);
    case 22: return sin(b) * sqr(i);
    case 23: return sin(i) * sqrt(a);
    case 31: return tan(b) * i;
    case 32: return sqr(a) * cos(i);
    case 33: return cos(b) * sin(i);
    case 41: return sqrt(a) * tan(i);
    case 42: return i * sin(i);
    default: return cos(a) * sqr(i); // band 4, class 3
    }
}

int BandOf(int i, int n)
{
    for (int band = 0; band < 3; ++band)
        if (i < BandFraction[band] * n)
            return band + 1;
    return 4;
}

int ClassOf(int i)
{
    if (i % ClassModulus[0] == 0)
        return 1;
    return i % ClassModulus[1] == 0 ? 2 : 3;
}

} // namespace keymaterial
