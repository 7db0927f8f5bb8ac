#include "Random.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <cmath>
#include <random>

namespace platform {
namespace {

class ClockSeededRandom final : public RandomSource {
public:
    void reseed() override
    {
        QElapsedTimer t;
        t.start();
        const auto ms = quint64(QDateTime::currentMSecsSinceEpoch());
        engine_.seed(std::uint_fast32_t(ms ^ (ms >> 32) ^ quint64(t.nsecsElapsed()) ^ counter_++));
    }
    float draw() override
    {
        // 24 random bits: every value is exact in single precision and below 1.
        return float(engine_() >> 8) / float(1u << 24);
    }

private:
    std::mt19937 engine_{5489u};
    quint64 counter_ = 0;
};

} // namespace

Seam<RandomSource>& randomSeam()
{
    static ClockSeededRandom production;
    static Seam<RandomSource> seam(production);
    return seam;
}

void Randomize() { randomSeam().get().reseed(); }
float Rnd() { return randomSeam().get().draw(); }

int RandomIndex(float r, int n)
{
    if (n <= 0)
        return 0;
    const int k = int(std::floor(r * float(n)));
    return k < 0 ? 0 : (k >= n ? n - 1 : k);
}

} // namespace platform
