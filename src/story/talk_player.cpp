// The conversation player: types the current page one two-byte character a
// frame, waits at each page end for the attack key, races with the anchor key
// held, and draws the background, the portraits, the speech boxes and the rows.
#include <cstdio>

#include "core/fonts.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "core/state_hash.hpp"
#include "platform/kit.hpp"
#include "story/talk.hpp"

namespace {
// "▼" (Shift-JIS): the page has been typed and waits for a key.
constexpr const char* kTalkPageEndMark = "\x81\xa5";

std::array<TalkScriptLine, kTalkRecords> EmptyScript() {
    std::array<TalkScriptLine, kTalkRecords> script{};
    script[0].text[0] = kTalkEndMarker;
    return script;
}

TalkPictureSet NoPictures() {
    TalkPictureSet set;
    set.backgrounds.fill(-1);
    set.speechBoxes.fill(-1);
    set.portraits.fill(-1);
    return set;
}

}  // namespace

std::array<TalkScriptLine, kTalkRecords> TalkScript = EmptyScript();
int32_t TalkLine = 0;
int32_t TalkPos = 0;
int32_t TalkRow = 0;
std::array<std::array<char, kTalkTextBytes + 1>, kTalkPageRows> TalkRows{};
std::array<TalkPortrait, 2> TalkPortraitSlots{};
TalkPictureSet TalkPictures = NoPictures();

namespace {

// Portrait files: "dat/img/adv/<stem><two digits>.dat", expressions 00 .. count - 1.
struct PortraitSet {
    const char* stem;
    int expressions;
};
constexpr PortraitSet kPortraitSets[] = {
    {"frelka", 6}, {"dobrel", 3}, {"vantoro", 5}, {"pimsa", 6}, {"holvet", 4},
    {"sedrun", 4}, {"mirta", 4}, {"orlenz", 2}, {"tibbe", 1},
};

constexpr int kSpeechBoxX = 10;
constexpr int kSpeechBoxY = 350;
constexpr int kTextX = 60;
constexpr int kTextY = 435;
constexpr int kRowStep = 30;
constexpr int kListeningTint = 123;
constexpr int32_t kMarkBlinkFrames = 20;  // the page-end mark: 20 frames shown, 20 hidden
constexpr int kMarkGap = 6;               // between the last character and the mark
constexpr int kMarkDrop = 4;              // the small mark sits on the row's baseline

// The line being played; a line number outside the table reads as the end marker's.
bool AtScriptEnd() {
    return TalkLine < 0 || TalkLine >= kTalkRecords - 1 ||
           TalkScript[static_cast<size_t>(TalkLine)].text[0] == kTalkEndMarker;
}

const TalkScriptLine& CurrentLine() {
    const int32_t line = TalkLine >= 0 && TalkLine < kTalkRecords ? TalkLine : kTalkRecords - 1;
    return TalkScript[static_cast<size_t>(line)];
}

// The byte at TalkPos of the current line; 0 past its text.
char ByteAtPos() {
    if (TalkPos < 0 || TalkPos >= kTalkTextBytes) return '\0';
    return CurrentLine().text[TalkPos];
}

// The page is complete: at its "C", or at the end of its fifth row (a page
// never grows past the rows there are; the next line starts a new page).
bool PageComplete() {
    return IsTalkPageEnd(CurrentLine().text, TalkPos) || (ByteAtPos() == '\0' && TalkRow >= kTalkPageRows - 1);
}

void StartNewRow() {
    ++TalkRow;
    TalkPos = 0;
    ++TalkLine;
    TalkRows[static_cast<size_t>(TalkRow)][0] = '\0';
}

// Copies the character at TalkPos (two bytes, or the last byte of an odd text) into its row.
void CopyCharacter() {
    auto& row = TalkRows[static_cast<size_t>(TalkRow)];
    const int length = TalkPos + 1 < kTalkTextBytes && CurrentLine().text[TalkPos + 1] != '\0' ? 2 : 1;
    for (int i = 0; i < length; ++i) row[static_cast<size_t>(TalkPos + i)] = CurrentLine().text[TalkPos + i];
    row[static_cast<size_t>(TalkPos + length)] = '\0';
    TalkPos += length;
}

// One step of typing: a character, a new row, or nothing when the page waits.
void TypeOneStep() {
    if (AtScriptEnd() || PageComplete()) return;
    if (ByteAtPos() == '\0') {
        StartNewRow();
    } else {
        CopyCharacter();
    }
}

// The attack key and the anchor key: turn a complete page, or complete the page at once.
void Advance() {
    if (AtScriptEnd()) return;
    if (PageComplete()) {
        TalkPos = 0;
        TalkRow = 0;
        ++TalkLine;
        return;
    }
    while (!AtScriptEnd() && !PageComplete()) TypeOneStep();
}

kit::ImageHandle PortraitImage(const TalkPortrait& p) {
    if (p.character < 0 || p.character >= kTalkCharacterCount || p.expression < 0 ||
        p.expression >= kTalkExpressionCount) {
        return -1;
    }
    return TalkPictures.portraits[static_cast<size_t>(p.character * kTalkExpressionCount + p.expression)];
}

void DrawScene(const TalkScriptLine& line) {
    kit::SetDrawTint(255, 255, 255);
    if (line.background >= 0 && line.background < kTalkBackgroundCount) {
        kit::DrawImage(0, 0, TalkPictures.backgrounds[static_cast<size_t>(line.background)], true);
    }
    for (const TalkPortrait& p : TalkPortraitSlots) {
        if (p.shown != 1) continue;
        if (p.speaking != 1) kit::SetDrawTint(kListeningTint, kListeningTint, kListeningTint);
        kit::DrawImageRotated(p.x, p.y, 1.0, 0.0, PortraitImage(p), true);
        kit::SetDrawTint(255, 255, 255);
    }
    for (size_t i = 0; i < TalkPortraitSlots.size(); ++i) {
        const TalkPortrait& p = TalkPortraitSlots[i];
        if (p.shown == 1 && p.speaking == 1) kit::DrawImage(kSpeechBoxX, kSpeechBoxY, TalkPictures.speechBoxes[i], true);
    }
    kit::SetDrawTint(255, 255, 255);
}

// The page-end mark after the last character of a page that waits for a key.
void DrawPageEndMark() {
    if (!PageEndMarkShown()) return;
    const char* lastRow = TalkRows[static_cast<size_t>(TalkRow)].data();
    const int x = kTextX + kit::MeasureTextF(lastRow, FontMedium) + kMarkGap;
    const int y = kTextY + kRowStep * TalkRow + kMarkDrop;
    kit::DrawTextF(static_cast<float>(x), static_cast<float>(y), ColourWhite, FontSmall, "%s", kTalkPageEndMark);
}

void EndConversation(int32_t nextScene) {
    SceneId = nextScene;
    TalkPos = 0;
    TalkLine = 0;
    TalkRow = 0;
    for (TalkPortrait& slot : TalkPortraitSlots) slot.shown = 0;
}

}  // namespace

void LoadTalkImages() {
    char path[64];
    for (int i = 0; i < kTalkBackgroundCount; ++i) {
        std::snprintf(path, sizeof path, "dat/img/back/ab%d.dat", i);
        TalkPictures.backgrounds[static_cast<size_t>(i)] = kit::LoadImage(path);
    }
    TalkPictures.speechBoxes[0] = kit::LoadImage("dat/img/adv/sb02.dat");
    TalkPictures.speechBoxes[1] = kit::LoadImage("dat/img/adv/sb03.dat");
    for (int character = 0; character < static_cast<int>(std::size(kPortraitSets)); ++character) {
        const PortraitSet& set = kPortraitSets[character];
        for (int e = 0; e < set.expressions; ++e) {
            std::snprintf(path, sizeof path, "dat/img/adv/%s%02d.dat", set.stem, e);
            TalkPictures.portraits[static_cast<size_t>(character * kTalkExpressionCount + e)] = kit::LoadImage(path);
        }
    }
}

void PlayTalk(int32_t nextScene) {
    if (ActionHold(ActionAttack) == 1) Advance();
    if (ActionHold(ActionAnchor) > 0) Advance();
    TypeOneStep();
    const TalkScriptLine& line = CurrentLine();
    TalkPortraitSlots = line.portraits;
    DrawScene(line);
    if (AtScriptEnd()) {
        EndConversation(nextScene);
        return;
    }
    for (int row = 0; row <= TalkRow; ++row) {
        kit::DrawTextF(kTextX, static_cast<float>(kTextY + kRowStep * row), ColourWhite, FontMedium, "%s",
                       TalkRows[static_cast<size_t>(row)].data());
    }
    DrawPageEndMark();
    ++SceneFrame;
}

bool PageEndMarkShown() {
    return !AtScriptEnd() && PageComplete() && (SceneFrame / kMarkBlinkFrames) % 2 == 0;
}

void ResetStoryState() {
    TalkScript = EmptyScript();
    TalkLine = 0;
    TalkPos = 0;
    TalkRow = 0;
    TalkRows = {};
    TalkPortraitSlots = {};
    TalkPictures = NoPictures();
}

void HashStoryState(StateHasher& hasher) {
    for (const TalkScriptLine& line : TalkScript) {  // field by field: the record ends in padding
        hasher.Add(line.background);
        hasher.Add(line.portraits);
        hasher.Add(line.label);
        hasher.Add(line.text);
    }
    hasher.Add(TalkLine);
    hasher.Add(TalkPos);
    hasher.Add(TalkRow);
    hasher.Add(TalkRows);
    hasher.Add(TalkPortraitSlots);
}
