// Scripts written into the test's own folder, and the player run frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "core/input.hpp"
#include "game/reset_all.hpp"
#include "game/scene_dispatch.hpp"
#include "platform/kit.hpp"
#include "story/talk.hpp"
#include "test_dir.hpp"

// Shift-JIS characters used by the tests.
inline const std::string kA = "\x82\xa0";  // あ
inline const std::string kI = "\x82\xa2";  // い
inline const std::string kU = "\x82\xa4";  // う

inline std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A script line: heroine speaking on the left, a listener on the right.
inline std::string ScriptLine(const std::string& text, const std::string& label = "l") {
    return label + ",0,0,1,1,0,180,300,1,1,0,0,620,300," + text;
}

class TalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SetHeadless({true, ""});
        ResetAllGameState();
        SetDefaultPadButtons();
        kit::ClearDebugLog();
    }

    // Writes the bytes as a file of the test's folder and reads it as a script.
    void LoadBytes(const std::string& bytes) {
        const std::string path = (TestDir() / "script.csv").string();
        std::ofstream(path, std::ios::binary) << bytes;
        LoadTalkFile(path.c_str());
    }
    // Lines joined with CR LF, the last one ended too.
    void LoadLines(const std::vector<std::string>& lines) {
        std::string bytes;
        for (const std::string& line : lines) bytes += line + "\r\n";
        LoadBytes(bytes);
    }

    // One frame of the conversation with the attack key pressed (first frame)
    // or not, and the anchor key held or not.
    void Frame(bool attack = false, bool anchor = false) {
        PadHold[PadButtonConfig[ActionAttack]] = attack ? 1 : 0;
        PadHold[PadButtonConfig[ActionAnchor]] = anchor ? 7 : 0;
        PlayTalk(kNextScene);
    }
    // Holds the anchor key until the conversation hands over; the frames it took, or -1.
    int PlayToEnd(int maxFrames = 2000) {
        SceneId = SceneTalk2;
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Frame(false, true);
            if (SceneId == kNextScene) return frame;
        }
        return -1;
    }

    // Whole frames of the scene table.
    static void RunFrames(int n) {
        for (int i = 0; i < n; ++i) DispatchScene();
    }

    std::string Row(int row) const { return TalkRows[static_cast<size_t>(row)].data(); }

    // Whether the debug log has a line containing the text.
    static bool Logged(const std::string& text) {
        for (const std::string& line : kit::DebugLogLines()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    static constexpr int32_t kNextScene = SceneBossStart;
};
