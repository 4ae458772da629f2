// The language layer of the data tree: "dat/X" reads the language's copy
// "dat/lang/<language>/X" when it exists and the base file otherwise, for
// data files and pictures alike; a switch while running swaps the pictures
// whose file changes under their handles.
#include <fstream>

#include "headless_fixture.hpp"

namespace {

// Builds a data tree with a base folder and an English one, and fills it with files whose text or
// colour tells which copy was read. The first test switches language before each lookup and
// compares both the resolved path and the text read through it. The second loads its pictures
// once, then switches back and forth and draws the same handles again. Folders must exist before
// anything is written into them, because the streams do not create them.
class LanguageLayer : public HeadlessKit {
protected:
    void SetUp() override {
        HeadlessKit::SetUp();
        std::filesystem::create_directories(dir_ / "dat/adv");
        std::filesystem::create_directories(dir_ / "dat/lang/en/adv");
        kit::SetDataDirectory((dir_ / "dat").string());
    }
    void Write(const std::string& inside, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the kit opens the file.
        std::ofstream((dir_ / "dat" / inside).string(), std::ios::binary) << bytes;
    }
    std::string Base(const std::string& inside) const { return (dir_ / "dat" / inside).string(); }
    // The first line of a data file opened through the kit.
    static std::string FirstLine(const char* gamePath) {
        const kit::FileHandle file = kit::OpenFile(gamePath);
        // Zeroed so that a file that fails to open gives an empty string.
        char line[64] = {};
        kit::ReadLine(line, sizeof line, file);
        kit::CloseFile(file);
        return line;
    }
};

TEST_F(LanguageLayer, AGamePathReadsTheLanguagesCopyWhenThereIsOneAndTheBaseFileOtherwise) {
    Write("adv/0_1.csv", "japanese");
    Write("lang/en/adv/0_1.csv", "english");
    Write("adv/0_2.csv", "only japanese");
    struct Case {
        const char* language;
        const char* path;
        std::string file;
        std::string firstLine;
    };
    const Case cases[] = {
        {"ja", "dat/adv/0_1.csv", Base("adv/0_1.csv"), "japanese"},
        {"en", "dat/adv/0_1.csv", Base("lang/en/adv/0_1.csv"), "english"},
        {"en", "dat\\adv\\0_1.csv", Base("lang/en/adv/0_1.csv"), "english"},
        {"en", "dat/adv/0_2.csv", Base("adv/0_2.csv"), "only japanese"},  // no copy: the base file
        {"en", "dat/adv/", Base("adv/"), ""},                             // a folder is no copy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.path);
        kit::SetLanguage(c.language);
        EXPECT_EQ(kit::LayeredPath(c.path), c.file);
        // The folder case has no text to read; only its path is compared.
        if (!c.firstLine.empty()) {
            EXPECT_EQ(FirstLine(c.path), c.firstLine);
        }
    }
    // Paths outside the data tree are used as given.
    const std::string outside = Path("lang/en/x.txt");
    // The language is still "en" from the last case, so this path stays unchanged for want of the
    // "dat/" prefix, although it contains "lang/en".
    EXPECT_EQ(kit::LayeredPath(outside.c_str()), outside);
    EXPECT_EQ(kit::LayeredPath(nullptr), "");
}

TEST_F(LanguageLayer, SwitchingLanguageSwapsLoadedPicturesUnderTheirHandles) {
    std::filesystem::create_directories(dir_ / "dat/img");
    std::filesystem::create_directories(dir_ / "dat/lang/en/img");
    WritePicture(Base("img/words.png"), 4, 2, [](int, int) { return 0xFFFF0000u; });
    WritePicture(Base("lang/en/img/words.png"), 4, 2, [](int, int) { return 0xFF0000FFu; });
    WritePicture(Base("img/plain.png"), 4, 2, [](int, int) { return 0xFF00FF00u; });
    WritePicture(Base("img/cells.png"), 4, 2, [](int x, int) { return x < 2 ? 0xFF101010u : 0xFF202020u; });
    WritePicture(Base("lang/en/img/cells.png"), 6, 2, [](int, int) { return 0xFFFFFFFFu; });
    const kit::ImageHandle words = kit::LoadImage("dat/img/words.png");
    const kit::ImageHandle plain = kit::LoadImage("dat/img/plain.png");
    kit::ImageHandle cells[2];
    // The 4 x 2 picture is cut into two 2 x 2 cells; cells[1] starts at x = 2, hence its 0x202020.
    ASSERT_EQ(kit::LoadImageGrid("dat/img/cells.png", 2, 2, 1, 2, 2, cells), 0);
    auto shown = [](kit::ImageHandle image) {
        // Cleared first, so a draw that did nothing cannot pass on the previous picture's pixel.
        kit::ClearDrawTarget();
        kit::DrawImage(0, 0, image, false);
        return kit::ReadScreenPixel(0, 0);
    };
    EXPECT_EQ(shown(words), 0xFF0000u);
    kit::SetLanguage("en");
    EXPECT_EQ(shown(words), 0x0000FFu) << "the English copy, under the same handle";
    EXPECT_EQ(shown(plain), 0x00FF00u) << "no copy: the base picture stays";
    EXPECT_EQ(shown(cells[1]), 0x202020u) << "a copy of another size would misplace the cells: not taken";
    // Going back must load the base file again, as the handle held the English picture until now.
    kit::SetLanguage("ja");
    EXPECT_EQ(shown(words), 0xFF0000u);
    int w = 0, h = 0;
    EXPECT_EQ(kit::GetImageSize(words, &w, &h), 0);
    EXPECT_EQ(w, 4);
}

}  // namespace
