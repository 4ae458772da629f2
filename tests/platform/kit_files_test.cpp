// Data files, paths, scripted input and RandomInt.
#include <climits>
#include <fstream>
#include <set>

#include "headless_fixture.hpp"

// Writes small files into the fixture's directory and reads them back through kit handles, where 0
// stands for a file that did not open. The path, input and random tests need no files: they set
// state in the kit with one call and look at what the reading calls then return. End of data and
// bad handles show up as return values, so the order of reads within a test matters.
TEST_F(HeadlessKit, ReadLineSplitsLinesAndStripsCarriageReturns) {
    {
        std::ofstream f(Path("list.txt"), std::ios::binary);
        // "lone\rcr" is seven characters and fills the buffer by itself. Its \r\n must still be
        // consumed with it, or an extra empty line would come before the real one.
        f << "first\r\nsecond\nlone\rcr\r\n\r\n0123456789last";
    }
    kit::SetDataDirectory(dir_.string());
    auto file = kit::OpenFile("dat/list.txt");
    ASSERT_NE(file, 0);
    // Room for seven characters and the terminator, so "0123456789last" comes back as "0123456"
    // and then "789last".
    char line[8];
    struct Expect {
        int result;
        const char* text;
    };
    const Expect lines[] = {{0, "first"}, {0, "second"}, {0, "lone\rcr"}, {0, ""},
                            {0, "0123456"}, {0, "789last"}, {-1, nullptr}};
    for (const Expect& e : lines) {
        ASSERT_EQ(kit::ReadLine(line, sizeof line, file), e.result);
        if (e.text) {
            EXPECT_STREQ(line, e.text);
        }
    }
    EXPECT_EQ(kit::AtEnd(file), 1);
    EXPECT_EQ(kit::ReadChar(file), -1);
    EXPECT_EQ(kit::CloseFile(file), 0);
    EXPECT_EQ(kit::ReadChar(file), -1);  // closed handles read nothing
}

TEST_F(HeadlessKit, ReadCharGivesBytesThenEnd) {
    {
        std::ofstream f(Path("bytes.bin"), std::ios::binary);
        f << "A\xff\n";
    }
    auto file = kit::OpenFile(Path("bytes.bin").c_str());
    ASSERT_NE(file, 0);
    EXPECT_EQ(kit::AtEnd(file), 0);
    EXPECT_EQ(kit::ReadChar(file), 'A');
    // Byte 0xFF must come back as 255, not as a sign-extended -1, which means the end.
    EXPECT_EQ(kit::ReadChar(file), 0xFF);
    EXPECT_EQ(kit::ReadChar(file), '\n');
    // The end is reported once the last byte is taken, before any read has failed.
    EXPECT_EQ(kit::AtEnd(file), 1);
    EXPECT_EQ(kit::ReadChar(file), -1);
    kit::CloseFile(file);
}

TEST_F(HeadlessKit, MissingFilesGiveZeroAndCountAFailure) {
    int before = kit::LoadFailureCount();
    EXPECT_EQ(kit::OpenFile(Path("absent.cfg").c_str()), 0);
    EXPECT_EQ(kit::LoadFailureCount(), before + 1);
    char line[16];
    EXPECT_EQ(kit::ReadLine(line, sizeof line, 0), -1);
    EXPECT_EQ(kit::AtEnd(0), 1);
    EXPECT_EQ(kit::CloseFile(0), -1);
}

TEST_F(HeadlessKit, PathsMapTheDataPrefixOnly) {
    kit::SetDataDirectory("/somewhere/data");
    EXPECT_EQ(kit::ResolvePath("dat/img/char.dat"), "/somewhere/data/img/char.dat");
    EXPECT_EQ(kit::ResolvePath("dat\\se\\jump.wav"), "/somewhere/data/se/jump.wav");
    // "data/x" starts with "dat" but not with "dat/", so it stays as it is.
    EXPECT_EQ(kit::ResolvePath("data/x"), "data/x");
    EXPECT_EQ(kit::ResolvePath("/tmp/dat/x"), "/tmp/dat/x");
}

TEST_F(HeadlessKit, ScriptedInputIsWhatTheKeyboardAndPadRead) {
    std::uint8_t keys[256] = {};
    keys[kit::kKeyZ] = 1;
    keys[kit::kKeyLeft] = 1;
    kit::SetScriptedInput(keys, 0x11);
    std::uint8_t read[256];
    kit::ReadKeyboard(read);
    EXPECT_EQ(read[kit::kKeyZ], 1);
    EXPECT_EQ(read[kit::kKeyLeft], 1);
    EXPECT_EQ(read[kit::kKeyUp], 0);
    EXPECT_EQ(kit::ReadPad(1), 0x11);
    EXPECT_EQ(kit::ReadPad(2), 0);
}

TEST(RandomInt, CoversItsRangeUniformlyAndRepeatsForASeed) {
    kit::SeedRandom(42);
    std::vector<int> counts(7, 0);
    for (int i = 0; i < 70000; ++i) {
        int v = kit::RandomInt(6);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 6);
        ++counts[static_cast<size_t>(v)];
    }
    // RandomInt(6) includes 6, so seven values share 70000 draws, 10000 each. The spread is about
    // 93, which leaves 400 as a wide margin.
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);

    std::vector<int> first, second;
    kit::SeedRandom(7);
    for (int i = 0; i < 50; ++i) first.push_back(kit::RandomInt(10000));
    kit::SeedRandom(7);
    for (int i = 0; i < 50; ++i) second.push_back(kit::RandomInt(10000));
    EXPECT_EQ(first, second);
    // Restarting goes back to the last seed given, wherever the stream has got to.
    std::vector<int> restarted;
    kit::RestartRandom();
    for (int i = 0; i < 50; ++i) restarted.push_back(kit::RandomInt(10000));
    EXPECT_EQ(first, restarted);
    // A stuck stream would also pass the equality checks above, so the draws must differ among
    // themselves.
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 45u);

    // The Mersenne Twister's first output for its default seed is 3499211612;
    // the draw maps it by multiplying by the range size.
    kit::SeedRandom(5489);
    // The range size is 99 + 1 = 100, and the 64-bit product shifted down gives 81.
    EXPECT_EQ(kit::RandomInt(99), static_cast<int>(3499211612ull * 100 >> 32));

    EXPECT_EQ(kit::RandomInt(0), 0);
    EXPECT_EQ(kit::RandomInt(-5), 0);
    for (int i = 0; i < 1000; ++i) {
        // Here the range size is 2^31, one more than an int can hold.
        int v = kit::RandomInt(INT_MAX);
        ASSERT_GE(v, 0);
    }
}
