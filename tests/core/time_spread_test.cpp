// The report's time spread against the exact figures of the kept times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/time_spread.hpp"

namespace {

// Times drawn from a fixed stream: most frames quick, a few slow, as frames go.
std::vector<double> Times(int count, double quick, double slow, int slowEvery) {
    std::vector<double> times;
    std::uint32_t state = 12345;
    for (int i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition, so every run gets the same times.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits give a jitter from 0 to just below 1, so a base of 0.2 yields times
        // from 0.1 to just below 0.3.
        const double jitter = static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
        times.push_back((i % slowEvery == 0 ? slow : quick) * (0.5 + jitter));
    }
    return times;
}

double ExactP99(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    // Nearest rank: 150 times give ceil(148.5) = 149, which is index 148. The list must not be
    // empty, or the index would wrap below zero.
    return times[static_cast<size_t>(std::ceil(0.99 * static_cast<double>(times.size()))) - 1];
}

}  // namespace

TEST(TimeSpread, MatchesTheExactFiguresOfTheTimesItWasGiven) {
    struct Case {
        const char* what;
        std::vector<double> times;
        bool exactP99;  // fewer than a hundred times: the largest
    };
    const Case cases[] = {
        {"one time", {0.25}, true},
        {"fifty times", Times(50, 0.2, 9, 7), true},
        {"an hour of frames", Times(216000, 0.15, 12, 60), false},
        {"slow frames past the percentile", Times(20000, 0.3, 40, 20), false},
        {"every frame the same", std::vector<double>(5000, 1.5), false},
        {"times under a microsecond and over a second", Times(3000, 0.0002, 2500, 3), false},
        {"zeros", std::vector<double>(300, 0.0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeSpread spread;
        double sum = 0;
        for (double t : c.times) {
            spread.Add(t);
            sum += t;
        }
        EXPECT_EQ(spread.Count(), static_cast<long long>(c.times.size()));
        EXPECT_DOUBLE_EQ(spread.MeanMs(), sum / static_cast<double>(c.times.size()));
        EXPECT_EQ(spread.MaxMs(), *std::max_element(c.times.begin(), c.times.end()));
        const double exact = ExactP99(c.times);
        if (c.exactP99) {
            // Below a hundred times the rank is always the last one: for 50 it is ceil(49.5) = 50,
            // the maximum, so equality is required.
            EXPECT_EQ(spread.P99Ms(), exact);
        } else {
            // Otherwise a tenth of a percent is allowed, 0.012 for an exact 12. The small constant
            // keeps the tolerance above zero when all times are zero.
            EXPECT_NEAR(spread.P99Ms(), exact, exact * 0.001 + 1e-9);
        }
    }
}

TEST(TimeSpread, NothingOrOnlyBadTimesGiveNoFigures) {
    TimeSpread spread;
    EXPECT_EQ(spread.Count(), 0);
    EXPECT_EQ(spread.P99Ms(), 0);
    spread.Add(std::numeric_limits<double>::quiet_NaN());
    spread.Add(std::numeric_limits<double>::infinity());
    // Neither NaN nor infinity is counted, so they cannot spoil the later figures.
    EXPECT_EQ(spread.Count(), 0);
    spread.Add(-1);  // a clock going back counts as the shortest time
    spread.Add(3);
    EXPECT_EQ(spread.Count(), 2);
    EXPECT_EQ(spread.P99Ms(), 3);
    // The mean takes the -1 as it was given: (-1 + 3) / 2 is 1, where counting it as zero would
    // give 1.5.
    EXPECT_EQ(spread.MeanMs(), 1);
}
