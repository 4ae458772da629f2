// Any bytes as a conversation script: the reader keeps every line, picture
// number and text inside its tables, each text and label ended.
#include <cstring>

#include "fuzz/fuzz_input.hpp"
#include "game/reset_all.hpp"
#include "story/talk.hpp"

namespace {
bool PortraitInRange(const TalkPortrait& p) {
    return p.character >= 0 && p.character < kTalkCharacterCount && p.expression >= 0 &&
           p.expression < kTalkExpressionCount;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteFuzzInput("talk.csv", data, size);
    ResetAllGameState();
    LoadTalkFile(path.c_str());
    const int lines = TalkLineCount();
    FuzzCheck(lines >= 0 && lines < kTalkRecords);
    for (int i = 0; i <= lines; ++i) {
        const TalkScriptLine& line = TalkScript[i];
        FuzzCheck(line.background >= 0 && line.background < kTalkBackgroundCount);
        FuzzCheck(PortraitInRange(line.portraits[0]) && PortraitInRange(line.portraits[1]));
        FuzzCheck(std::memchr(line.text, '\0', sizeof line.text) != nullptr);
        FuzzCheck(std::memchr(line.label, '\0', sizeof line.label) != nullptr);
    }
    return 0;
}
