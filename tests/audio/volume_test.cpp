#include <gtest/gtest.h>

#include <climits>

#include "audio/volume.hpp"

TEST(VolumeToKit, LevelsGiveTheKitVolumesAndStayInRange) {
    struct Case {
        int32_t level;
        int kitVolume;
    };
    const Case cases[] = {
        {0, 10}, {1, 40}, {2, 91}, {3, 163}, {4, 255},
        // A damaged settings file: no overflow, still a kit volume.
        {5, 255}, {INT32_MAX, 255}, {-1, 0}, {INT32_MIN, 255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VolumeToKit(c.level), c.kitVolume) << "level " << c.level;
    }
}
