// The English copies of the pictures with words (dat/lang/en/<path>), against
// the account the picture builder writes beside its stamp (build/art/english.txt:
// "path<TAB>en" for a picture drawn in English too, "path<TAB>ja<TAB>texts" for one
// that keeps only its Japanese copy): each copy has its Japanese picture's size and
// different pixels, the layer holds no picture the account does not name, and the
// pictures without English are listed.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "content/manifest_file.hpp"
#include "content/rgba_picture.hpp"

namespace fs = std::filesystem;

namespace {

const std::string kSource = FROSTLINE_SOURCE_DIR;
const std::string kData = std::string(FROSTLINE_BUILD_DIR) + "/dat/";
const std::string kLayer = kData + "lang/en/";
const std::string kAccount = std::string(FROSTLINE_BUILD_DIR) + "/art/english.txt";

struct Account {
    std::map<std::string, std::string> lines;  // path -> "en", or the Japanese texts lacking English
    std::vector<std::string> errors;
};

Account ReadAccount() {
    Account a;
    std::ifstream in(kAccount);
    if (!in) a.errors.push_back("no account of the English pictures at " + kAccount);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        const std::string path = line.substr(0, tab);
        const std::string rest = tab == std::string::npos ? "" : line.substr(tab + 1);
        if (rest == "en") {
            a.lines[path] = "en";
        } else if (rest.rfind("ja\t", 0) == 0 && rest.size() > 3) {
            a.lines[path] = rest.substr(3);
        } else {
            a.errors.push_back("malformed account line: " + line);
        }
    }
    return a;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch;
        if (std::memcmp(ra, rb, static_cast<std::size_t>(a->w) * 4) != 0) return false;
    }
    return true;
}

class EnglishPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG);
    }
    static void TearDownTestSuite() {
        IMG_Quit();
        SDL_Quit();
    }
    void SetUp() override {
        account_ = ReadAccount();
        for (const auto& e : account_.errors) ADD_FAILURE() << e;
        std::vector<std::string> errors;
        for (auto& e : ReadManifest(kSource + "/content/manifest.txt", errors))
            if (IsPictureKind(e.kind)) pictures_[e.path] = e;
        for (const auto& e : errors) ADD_FAILURE() << e;
    }
    Account account_;
    std::map<std::string, ManifestEntry> pictures_;
};

TEST_F(EnglishPictures, EachCopyHasItsJapanesePicturesSizeAndOtherWords) {
    for (const auto& [path, state] : account_.lines) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(pictures_.count(path)) << "the account names a picture the manifest does not list";
        if (state != "en") continue;
        const auto& e = pictures_[path];
        Surface japanese = LoadRgba(kData + path), english = LoadRgba(kLayer + path);
        ASSERT_TRUE(japanese && english) << IMG_GetError();
        EXPECT_EQ(english->w, e.cellW * e.cols);
        EXPECT_EQ(english->h, e.cellH * e.rows);
        EXPECT_EQ(english->w, japanese->w);
        EXPECT_EQ(english->h, japanese->h);
        if (english->w == japanese->w && english->h == japanese->h) {
            EXPECT_FALSE(SamePixels(english.get(), japanese.get())) << "the English copy shows the Japanese words";
        }
    }
}

TEST_F(EnglishPictures, TheLayerHoldsOnlyTheCopiesTheAccountNames) {
    std::set<std::string> found;
    if (fs::exists(kLayer + "img"))
        for (const auto& f : fs::recursive_directory_iterator(kLayer + "img"))
            if (f.is_regular_file()) found.insert(fs::relative(f.path(), kLayer).generic_string());
    for (const auto& path : found)
        EXPECT_EQ(account_.lines.count(path) ? account_.lines[path] : "not in the account", "en")
            << path << " is in the English layer";
    for (const auto& [path, state] : account_.lines)
        if (state == "en") {
            EXPECT_TRUE(found.count(path)) << path << " has no English copy";
        }
}

// The screens every player meets carry words: if these lose their English copy,
// the builder stopped finding or translating the words.
TEST_F(EnglishPictures, TheMainScreensAreInEnglish) {
    for (const char* path : {"img/title/t01.dat", "img/title/t03.dat", "img/title/t06.dat", "img/option/ob.dat",
                             "img/select/sb02.dat", "img/rank/rank.dat", "img/inter_face/gb0.dat",
                             "img/inter_face/cleartime.dat", "img/back/gameover.png",
                             "img/back/ab8.dat", "img/stage1/vantoro_t.png"}) {
        EXPECT_EQ(account_.lines.count(path) ? account_.lines[path] : "not a picture with words", "en") << path;
    }
}

// A picture with words may keep only its Japanese copy (the game falls back to it);
// this lists them, with the texts the table of tools/art/words.py lacks.
TEST_F(EnglishPictures, PicturesWithoutEnglishAreListed) {
    int japanese_only = 0;
    for (const auto& [path, state] : account_.lines) {
        if (state == "en") continue;
        ++japanese_only;
        std::cout << "only in Japanese: " << path << " (no English for: " << state << ")\n";
        EXPECT_FALSE(fs::exists(kLayer + path)) << path << " keeps a stale English copy";
    }
    std::cout << account_.lines.size() - japanese_only << " of " << account_.lines.size()
              << " pictures with words are in English\n";
}

}  // namespace
