// Conversations: the script reader, the line table it fills, and the player
// that types the lines page by page over a background and two portraits.
#pragma once

#include <array>
#include <cstdint>

#include "platform/kit.hpp"

class StateHasher;

// The bounds of a script. A script holds at most kTalkMaxLines lines (the line
// table keeps one more record for the end marker), a page at most kTalkPageRows
// lines, a line's text at most kTalkTextBytes bytes and its label kTalkLabelBytes.
constexpr int kTalkRecords = 128;
constexpr int kTalkMaxLines = kTalkRecords - 1;
constexpr int kTalkPageRows = 5;
constexpr int kTalkTextBytes = 255;
constexpr int kTalkLabelBytes = 49;

constexpr int kTalkBackgroundCount = 10;
constexpr int kTalkCharacterCount = 10;  // a one-digit character number
constexpr int kTalkExpressionCount = 10;

// The byte that ends a page (the last byte of a line's text, at an even
// offset) and the byte that, as the first text byte of a record, ends the
// script. A "C" anywhere else is a letter like any other, so English text,
// made of one-byte characters, types and turns its pages as Japanese does.
constexpr char kTalkPageEnd = 'C';
constexpr char kTalkEndMarker = 'X';

// Whether the byte at pos (even) of a line's text is its page end.
inline bool IsTalkPageEnd(const char* text, int pos) {
    return pos >= 0 && pos < kTalkTextBytes && pos % 2 == 0 && text[pos] == kTalkPageEnd && text[pos + 1] == '\0';
}

struct TalkPortrait {
    int32_t character;
    int32_t shown;       // 1 = drawn
    int32_t speaking;    // 1 = bright, with its speech box; 0 = dimmed
    int32_t expression;
    int32_t x;           // centre on screen
    int32_t y;
};

struct TalkScriptLine {
    int32_t background;
    std::array<TalkPortrait, 2> portraits;
    char label[kTalkLabelBytes + 1];
    char text[kTalkTextBytes + 1];
};

// The line table: records 0 .. n-1 hold the script's lines, record n the end marker.
extern std::array<TalkScriptLine, kTalkRecords> TalkScript;

// Player state: the record being typed, the byte reached in its text, the
// text row of the page and the rows typed so far.
extern int32_t TalkLine;
extern int32_t TalkPos;
extern int32_t TalkRow;
extern std::array<std::array<char, kTalkTextBytes + 1>, kTalkPageRows> TalkRows;
extern std::array<TalkPortrait, 2> TalkPortraitSlots;

// Pictures, loaded at boot: backgrounds "dat/img/back/ab0.dat" .. "ab9.dat",
// the two speech boxes, and ten portrait slots per character (character x 10 + expression).
struct TalkPictureSet {
    std::array<kit::ImageHandle, kTalkBackgroundCount> backgrounds;
    std::array<kit::ImageHandle, 2> speechBoxes;
    std::array<kit::ImageHandle, kTalkCharacterCount * kTalkExpressionCount> portraits;
};
extern TalkPictureSet TalkPictures;

void LoadTalkImages();

// Reads "dat/adv/<stage>_<part>.csv" into the line table. A missing file or
// any fault in it is reported with DebugPrint; a missing file leaves an empty
// conversation, a faulty line is dropped or mended as the report says.
void LoadTalk(int stage, int part);
// The same from any path (tests and tools).
void LoadTalkFile(const char* path);

// One frame of the conversation; at the end marker writes nextScene into SceneId.
void PlayTalk(int32_t nextScene);

// Whether this frame shows the blinking page-end mark: only while a typed page
// waits for the attack key, 20 frames on and 20 off by the scene's frame count.
bool PageEndMarkShown();

// The lines the player will show: the record of the first end marker.
int TalkLineCount();

// Line table back to the end marker alone, player state to zeros, no pictures.
void ResetStoryState();
// The line table and the player state.
void HashStoryState(StateHasher& hasher);
