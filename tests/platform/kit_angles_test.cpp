// The kit's Sin, Cos, Tan and Atan2 return the double nearest the exact value:
// compared bit for bit with gcc's quadruple-precision functions (113 bits, rounded
// to a double) over millions of arguments in the ranges the game uses, the hard
// places of each (near multiples of pi / 2, tiny and huge ratios), and a table of
// special values.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/kit.hpp"

namespace {

// Equal bits, or both NaN (the sign of zero counts).
bool SameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

std::string Hex(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

using Random = std::mt19937_64;

double Uniform(Random& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

// A magnitude spread evenly over the powers of two from 2^low to 2^high, either sign.
double LogUniform(Random& random, int low, int high) {
    const int exponent = std::uniform_int_distribution<int>(low, high - 1)(random);
    const double v = std::ldexp(Uniform(random, 1.0, 2.0), exponent);
    return random() & 1 ? -v : v;
}

// The double next to the one nearest k pi / 2, a few steps either way: where
// x - k pi / 2 cancels the most.
double NearQuarterTurn(Random& random, double maxTurns) {
    const double k = std::floor(Uniform(random, -maxTurns, maxTurns));
    static const __float128 halfPi = 2 * atanq(1);
    double x = static_cast<double>(k * halfPi);
    for (int steps = std::uniform_int_distribution<int>(-3, 3)(random); steps != 0; steps += steps > 0 ? -1 : 1) {
        x = std::nextafter(x, steps > 0 ? INFINITY : -INFINITY);
    }
    return x;
}

// An angle the game makes: a whole count of a turn's 30th, 60th, 100th or 360th.
double GameStep(Random& random) {
    const int parts[] = {30, 60, 100, 360};
    const int n = parts[random() % 4];
    const int count = std::uniform_int_distribution<int>(-20000, 20000)(random);
    return count * (2 * M_PI / n);
}

struct OneArgument {
    const char* name;
    double (*ours)(double);
    __float128 (*exact)(__float128);
};

const OneArgument kOneArgument[] = {{"Sin", kit::Sin, sinq}, {"Cos", kit::Cos, cosq}, {"Tan", kit::Tan, tanq}};

struct Sweep {
    const char* name;
    int count;
    std::function<double(Random&)> draw;
};

const std::vector<Sweep>& Sweeps() {
    static const std::vector<Sweep> sweeps = {
        {"angles within two turns", 600000, [](Random& r) { return Uniform(r, -4 * M_PI, 4 * M_PI); }},
        {"the game's steps of a turn", 200000, GameStep},
        {"up to 2^20", 300000, [](Random& r) { return Uniform(r, -0x1p20, 0x1p20); }},
        {"sizes 2^-40 to 2^20", 300000, [](Random& r) { return LogUniform(r, -40, 20); }},
        {"next to multiples of pi / 2 up to 2^20", 100000,
         [](Random& r) { return NearQuarterTurn(r, 0x1p20 * 2 / M_PI); }},
        {"next to small multiples of pi / 2", 50000, [](Random& r) { return NearQuarterTurn(r, 64); }},
    };
    return sweeps;
}

TEST(KitAngles, SinCosTanAreCorrectlyRoundedOverTheGamesRanges) {
    for (const OneArgument& function : kOneArgument) {
        for (const Sweep& sweep : Sweeps()) {
            Random random(12345);
            int wrong = 0;
            for (int i = 0; i < sweep.count; ++i) {
                const double x = sweep.draw(random);
                const double ours = function.ours(x), exact = static_cast<double>(function.exact(x));
                if (!SameDouble(ours, exact) && ++wrong <= 3) {
                    ADD_FAILURE() << function.name << "(" << Hex(x) << ") = " << Hex(ours) << ", exact "
                                  << Hex(exact) << " (" << sweep.name << ")";
                }
            }
            EXPECT_EQ(wrong, 0) << function.name << ", " << sweep.name << ": " << wrong << " of " << sweep.count;
        }
    }
}

TEST(KitAngles, SinCosTanSpecialValues) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double inputs[] = {0.0,       -0.0,      tiny,       -tiny,      0x1p-1022, 0x1.fffffffffffffp-28,
                             0x1p-27,   -0x1p-27,  M_PI / 4,   M_PI / 2,   M_PI,      -M_PI,
                             2 * M_PI,  1.0,       -1.0,       0x1p20,     -0x1p20,   0x1.fffffffffffffp19,
                             355.0,     103993.0,  1e-8,       0.7853981633974483};
    for (const OneArgument& function : kOneArgument) {
        for (double x : inputs) {
            EXPECT_TRUE(SameDouble(function.ours(x), static_cast<double>(function.exact(x))))
                << function.name << "(" << Hex(x) << ") = " << Hex(function.ours(x));
        }
        for (double x : {INFINITY, -INFINITY, NAN}) {
            EXPECT_TRUE(std::isnan(function.ours(x))) << function.name << "(" << x << ")";
        }
    }
}

// Beyond 2^20 the result is defined (the angle modulo the double nearest 2 pi), not
// exact: still a sine and a cosine of one angle, the same at every call.
TEST(KitAngles, SinCosBeyondTheExactRangeStayDefined) {
    for (double x : {0x1.0000000000001p20, -3e6, 1e15, -0x1p60, 1e300, -std::numeric_limits<double>::max()}) {
        const double s = kit::Sin(x), c = kit::Cos(x);
        ASSERT_TRUE(std::isfinite(s) && std::isfinite(c)) << Hex(x);
        EXPECT_NEAR(s * s + c * c, 1.0, 1e-15) << Hex(x);
        EXPECT_TRUE(SameDouble(s, kit::Sin(-x) * -1)) << "Sin is odd at " << Hex(x);
        EXPECT_TRUE(SameDouble(c, kit::Cos(-x))) << "Cos is even at " << Hex(x);
        EXPECT_NEAR(kit::Tan(x), s / c, 1e-15 * std::fabs(s / c)) << Hex(x);
    }
}

struct AtanSweep {
    const char* name;
    int count;
    std::function<std::pair<double, double>(Random&)> draw;
};

TEST(KitAngles, Atan2IsCorrectlyRounded) {
    const std::vector<AtanSweep> sweeps = {
        {"positions on and around the screen", 400000,
         [](Random& r) { return std::pair{Uniform(r, -2000, 2000), Uniform(r, -2000, 2000)}; }},
        {"whole-pixel offsets", 200000,
         [](Random& r) {
             auto whole = [&r] { return static_cast<double>(std::uniform_int_distribution<int>(-800, 800)(r)); };
             return std::pair{whole(), whole()};
         }},
        {"sizes 2^-80 to 2^80", 200000,
         [](Random& r) { return std::pair{LogUniform(r, -80, 80), LogUniform(r, -80, 80)}; }},
        {"nearly equal sizes", 100000,
         [](Random& r) {
             const double x = LogUniform(r, -10, 10);
             return std::pair{x * (1 + Uniform(r, -1e-3, 1e-3)) * (r() & 1 ? 1 : -1), x};
         }},
    };
    for (const AtanSweep& sweep : sweeps) {
        Random random(777);
        int wrong = 0;
        for (int i = 0; i < sweep.count; ++i) {
            const auto [y, x] = sweep.draw(random);
            const double ours = kit::Atan2(y, x), exact = static_cast<double>(atan2q(y, x));
            if (!SameDouble(ours, exact) && ++wrong <= 3) {
                ADD_FAILURE() << "Atan2(" << Hex(y) << ", " << Hex(x) << ") = " << Hex(ours) << ", exact "
                              << Hex(exact) << " (" << sweep.name << ")";
            }
        }
        EXPECT_EQ(wrong, 0) << sweep.name << ": " << wrong << " of " << sweep.count;
    }
}

// Zeros, infinities and NaN as the C standard gives them, and ratios so tiny or
// huge that the quotient leaves the doubles.
TEST(KitAngles, Atan2SpecialValues) {
    const double big = std::numeric_limits<double>::max(), tiny = std::numeric_limits<double>::denorm_min();
    const double values[] = {0.0, -0.0, 1.0, -1.0, 3.0, -0.5, INFINITY, -INFINITY, big, -big, tiny, -tiny, 1e-300, 1e300};
    for (double y : values) {
        for (double x : values) {
            EXPECT_TRUE(SameDouble(kit::Atan2(y, x), static_cast<double>(atan2q(y, x))))
                << "Atan2(" << Hex(y) << ", " << Hex(x) << ") = " << Hex(kit::Atan2(y, x));
        }
    }
    for (const auto& [y, x] : {std::pair{NAN, 1.0}, {1.0, NAN}, {NAN, NAN}, {INFINITY, NAN}}) {
        EXPECT_TRUE(std::isnan(kit::Atan2(y, x))) << y << ", " << x;
    }
}

}  // namespace
