// The built data tree against the manifests: every listed file exists and
// decodes with its size and cell layout, sprite cells are neither empty nor
// opaque boxes, the font draws Japanese, the sounds decode, and the files the
// game code names are all listed (and load at boot without failures).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "content/manifest_file.hpp"
#include "content/rgba_picture.hpp"
#include "platform/kit.hpp"

namespace fs = std::filesystem;

namespace {

// Checks the built dat/ tree by decoding its files with SDL and the game's kit, and checks the
// source code and a simulator run against the same tree. Tests that go through the tree start at
// AllEntries, which reads the manifests afresh, and then pick their entries by kind. Those that
// decode files belong to the DataTree suite, which starts the SDL libraries once for all of them;
// the others need no library and stand alone under Manifest. MatchesFormat links the two sides,
// since paths in the code may be printf formats.
const std::string kSource = FROSTLINE_SOURCE_DIR;
// Ends in a slash so that a manifest path can be appended as it is.
const std::string kData = std::string(FROSTLINE_BUILD_DIR) + "/dat/";

// Joins the picture and sound manifests; the sound list may be absent. A malformed line fails the
// calling test without stopping it, and the well-formed entries are still returned.
std::vector<ManifestEntry> AllEntries() {
    std::vector<std::string> errors;
    auto entries = ReadManifest(kSource + "/content/manifest.txt", errors);
    if (fs::exists(kSource + "/content/manifest-audio.txt")) {
        auto audio = ReadManifest(kSource + "/content/manifest-audio.txt", errors);
        entries.insert(entries.end(), audio.begin(), audio.end());
    }
    for (const auto& e : errors) ADD_FAILURE() << e;
    return entries;
}

// Needs a surface of four bytes a pixel with alpha in the last one. Rows are found by pitch, since
// they may be padded beyond the width.
std::uint8_t AlphaAt(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    return row[x * 4 + 3];
}

class DataTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Flag 0 starts no SDL subsystem, so no display or sound device is needed.
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
    }
    static void TearDownTestSuite() {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

TEST(Manifest, LayoutsParseAndBadLinesAreReported) {
    // The numbers of a rejected layout are never compared, hence the zeros in those cases.
    struct Case { std::string details, kind; bool ok; int w, h, n, cols, rows; };
    const std::vector<Case> cases = {
        {"80x80x4", "sheet", true, 80, 80, 4, 4, 1},
        {"128x128x10@5x2", "sheet", true, 128, 128, 10, 5, 2},
        {"1100x600", "image", true, 1100, 600, 1, 1, 1},
        {"64x64x9@4x2", "sheet", false, 0, 0, 0, 0, 0},  // fewer places than cells
        {"80x80", "sheet", false, 0, 0, 0, 0, 0},
        {"80", "image", false, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ManifestEntry e;
        e.kind = c.kind;
        e.details = c.details;
        SCOPED_TRACE(c.details);
        ASSERT_EQ(ParsePictureLayout(e), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(e.cellW, c.w);
        EXPECT_EQ(e.cellH, c.h);
        EXPECT_EQ(e.count, c.n);
        EXPECT_EQ(e.cols, c.cols);
        EXPECT_EQ(e.rows, c.rows);
    }
}

TEST(Manifest, EveryPathIsListedOnce) {
    std::set<std::string> seen;
    // insert gives false in second when the path is already there, also when one manifest repeats
    // a path of the other.
    for (const auto& e : AllEntries()) EXPECT_TRUE(seen.insert(e.path).second) << "listed twice: " << e.path;
}

TEST_F(DataTree, EveryPictureDecodesWithItsSizeAndLayout) {
    for (const auto& e : AllEntries()) {
        if (!IsPictureKind(e.kind)) continue;
        SCOPED_TRACE(e.path);
        Surface s = LoadRgba(kData + e.path);
        // Must be fatal, as the size checks below read through s.
        ASSERT_TRUE(s) << "cannot decode: " << IMG_GetError();
        // The picture has to fill its grid exactly: 128x128x10@5x2 means 640 by 256 pixels.
        EXPECT_EQ(s->w, e.cellW * e.cols);
        EXPECT_EQ(s->h, e.cellH * e.rows);
    }
}

// Each cell the game cuts from a sheet shows something and lets the play
// field show through around it (a missing drawing or a lost alpha channel
// would fail here).
TEST_F(DataTree, SpriteCellsHaveContentAndTransparency) {
    for (const auto& e : AllEntries()) {
        if (e.kind != "sheet") continue;
        Surface s = LoadRgba(kData + e.path);
        // A picture smaller than its grid would send the pixel reads below out of bounds.
        if (!s || s->w < e.cellW * e.cols || s->h < e.cellH * e.rows) continue;  // reported above
        // Only the first count cells are looked at, so spare places in the grid may stay empty.
        for (int i = 0; i < e.count; ++i) {
            // Cells are numbered row by row: in a 5x2 sheet of 128-pixel cells, cell 7 is column 2
            // of row 1 and starts at (256, 128).
            const int x0 = (i % e.cols) * e.cellW, y0 = (i / e.cols) * e.cellH;
            int clear = 0, solid = 0;
            for (int y = y0; y < y0 + e.cellH; ++y)
                for (int x = x0; x < x0 + e.cellW; ++x) {
                    const auto a = AlphaAt(s.get(), x, y);
                    // Each comparison adds 0 or 1. Alpha from 1 to 128 counts as neither clear nor
                    // solid.
                    clear += a == 0;
                    solid += a > 128;
                }
            EXPECT_GT(clear, 0) << e.path << " cell " << i << " has no transparent pixel";
            // Asks for more than one percent of solid pixels, so over 64 in an 80x80 cell.
            EXPECT_GT(solid, e.cellW * e.cellH / 100) << e.path << " cell " << i << " is (nearly) empty";
        }
    }
}

TEST_F(DataTree, FontDrawsJapanese) {
    bool listed = false;
    for (const auto& e : AllEntries()) {
        if (e.kind != "font") continue;
        listed = true;
        TTF_Font* font = TTF_OpenFont((kData + e.path).c_str(), 20);
        ASSERT_NE(font, nullptr) << e.path << ": " << TTF_GetError();
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, "一時停止", SDL_Color{255, 255, 255, 255});
        ASSERT_NE(glyphs, nullptr);
        EXPECT_GT(glyphs->w, 40);
        SDL_FreeSurface(glyphs);
        TTF_CloseFont(font);
    }
    // Without this, a manifest with no font entry would pass.
    EXPECT_TRUE(listed);
}

// Sound effects and music decode with the kit's own loader, as the game loads them.
TEST_F(DataTree, SoundsDecodeWithTheKit) {
    kit::SetDataDirectory(kData);
    for (const auto& e : AllEntries()) {
        if (e.kind != "wav" && e.kind != "ogg") continue;
        const kit::SoundHandle sound = kit::LoadSound(("dat/" + e.path).c_str());
        // The kit reports a failed load as a negative handle, which must not be passed to
        // DeleteHandle.
        EXPECT_GE(sound, 0) << e.path << " does not decode";
        if (sound >= 0) kit::DeleteHandle(sound);
    }
}

TEST_F(DataTree, TextDataIsThereAndNotEmpty) {
    for (const auto& e : AllEntries()) {
        if (e.kind != "text") continue;
        std::error_code ec;
        // With an error code file_size does not throw. For a missing file it returns the largest
        // value, so only the "missing" check fails and not the "empty" one.
        const auto size = fs::file_size(kData + e.path, ec);
        EXPECT_FALSE(ec) << e.path << " is missing";
        EXPECT_GT(size, 0u) << e.path << " is empty";
    }
}

// Matches a path against a printf format of the code: %d and %02d stand for
// digits, %s for any text without a slash.
bool MatchesFormat(const char* path, const char* format) {
    // Path and format must run out together.
    if (*format == '\0') return *path == '\0';
    if (*format == '%') {
        // conv steps over the width and length modifiers to the conversion letter. The width is
        // not enforced, so %02d also takes one digit or three.
        const char* conv = format + 1;
        while (*conv >= '0' && *conv <= '9') ++conv;
        while (*conv == 'z' || *conv == 'l' || *conv == 'h') ++conv;  // length modifiers
        const bool digits = *conv == 'd' || *conv == 'i' || *conv == 'u';
        // Any other conversion is compared as plain text, beginning with its percent sign.
        if (!digits && *conv != 's') return *path == '%' && MatchesFormat(path + 1, format + 1);
        // Tries every length from one character up and lets the rest of the format decide. For
        // frelka03.dat against %s%02d.dat, %s grows until it holds "frelka", then %02d fails with
        // "0" and fits with "03". An empty stretch never matches.
        for (const char* p = path; *p && *p != '/' && (!digits || (*p >= '0' && *p <= '9')); ++p)
            if (MatchesFormat(p + 1, conv + 1)) return true;
        return false;
    }
    return *path == *format && MatchesFormat(path + 1, format + 1);
}

// Every "dat/..." path written in the game code is in the manifest.
TEST(Manifest, ListsEveryPathTheCodeNames) {
    std::set<std::string> listed;
    for (const auto& e : AllEntries()) listed.insert(e.path);
    int checked = 0;
    for (const auto& file : fs::recursive_directory_iterator(kSource + "/src")) {
        if (file.path().extension() != ".cpp") continue;
        std::ifstream in(file.path());
        const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Searches for the opening quote together with dat/, five characters, which is why the
        // path proper starts at at + 5.
        for (auto at = code.find("\"dat/"); at != std::string::npos; at = code.find("\"dat/", at + 1)) {
            const auto close = code.find('"', at + 1);
            if (close == std::string::npos) break;
            const std::string p = code.substr(at + 5, close - at - 5);
            if (p.empty() || p.back() == '/' || p.find("...") != std::string::npos ||
                p.find_first_of(" \n") != std::string::npos)
                continue;  // folders and prose
            ++checked;
            bool found = false;
            // The manifest entry is the path and the code's text the format; one fitting entry is
            // enough for a format that stands for many files.
            for (const auto& l : listed) found = found || MatchesFormat(l.c_str(), p.c_str());
            EXPECT_TRUE(found) << file.path() << " names dat/" << p << ", which matches no manifest entry";
        }
    }
    // Guards against a scan that finds no paths at all and so would pass.
    EXPECT_GT(checked, 0);
}

TEST(Manifest, FormatMatching) {
    struct Case { const char* path; const char* format; bool match; };
    const std::vector<Case> cases = {
        {"img/char/c00.dat", "img/char/c00.dat", true},
        {"img/inter_face/f_num/7.dat", "img/inter_face/f_num/%d.dat", true},
        {"img/inter_face/f_num/freez.dat", "img/inter_face/f_num/%d.dat", false},
        {"img/adv/frelka03.dat", "img/adv/%s%02d.dat", true},
        {"blockmat/b-st5-1.map", "blockmat/b-st%d-%d.map", true},
        {"img/stage1/b1.dat", "img/stage%d/b1.dat", true},
        {"img/stage1/b1.dat", "img/stage%d/b2.dat", false},
        {"img/a/b.dat", "img/%s.dat", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchesFormat(c.path, c.format), c.match) << c.path << " ~ " << c.format;
}

// Boot loads every picture, sound and file at once: none may fail.
TEST(Manifest, SimulatorBootsWithoutLoadFailures) {
    const std::string sim = std::string(FROSTLINE_BUILD_DIR) + "/frostline-sim";
    if (!fs::exists(sim)) GTEST_SKIP() << "frostline-sim is not built";
    const std::string command = sim + " --data " + kData + " --frames 5 --report 2>/dev/null";
    // pclose is the deleter, so the pipe is closed also when an ASSERT leaves early; unique_ptr
    // does not call it if popen returned null.
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string last, lineText;
    char buffer[4096];
    // fgets hands over at most 4095 characters, so a longer line is gathered in pieces until its
    // newline comes.
    while (std::fgets(buffer, sizeof buffer, pipe.get())) {
        lineText += buffer;
        if (lineText.back() == '\n') {
            // A lone newline has size 1 and is passed over, which leaves last holding the final
            // line with text.
            if (lineText.size() > 1) last = lineText;
            lineText.clear();
        }
    }
    // The output may end without a newline, and that remainder is then the last line.
    if (!lineText.empty()) last = lineText;
    const auto key = last.find("\"load_failures\"");
    ASSERT_NE(key, std::string::npos) << "no load_failures in the report: " << last;
    const auto colon = last.find(':', key);
    ASSERT_NE(colon, std::string::npos);
    // strtol skips blanks after the colon and stops at the first character that is no digit, so
    // the rest of the report does not matter.
    EXPECT_EQ(std::strtol(last.c_str() + colon + 1, nullptr, 10), 0) << last;
}

}  // namespace
