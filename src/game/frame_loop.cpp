/*
 * Starts the platform once, then runs a single frame per call, leaving the loop itself to the
 * caller.
 */
#include "game/frame_loop.hpp"

#include "core/frame_pacer.hpp"
#include "game/frame_probe.hpp"
#include "game/message_texts.hpp"
#include "core/input.hpp"
#include "game/scene_dispatch.hpp"
#include "platform/kit.hpp"

FrameProbe* ActiveFrameProbe = nullptr;

int StartProgram() {
    const MessageTexts& texts = CurrentMessageTexts();
    // The answer has to be applied before the screen mode is set and the platform starts.
    if (!kit::AskYesNo(texts.screenQuestion, texts.screenCaption)) {
        kit::SetWindowedMode(1);
    }
    kit::SetWindowTitle("ポラリッカ");
    kit::SetScreenMode(800, 600, 32, 60);
    if (kit::InitPlatform() == -1) {
        return -1;
    }
    if (kit::SetDrawTarget(kit::kBackBuffer) != 0) {
        return -1;
    }
    // Every picture is loaded after this, in the first frame.
    kit::SetTransparentColour(234, 122, 98);
    return 0;
}

bool RunOneFrame() {
    if (kit::PumpMessages() != 0) {
        return false;
    }
    if (kit::ClearDrawTarget() != 0) {
        return false;
    }
    // Both input tables are updated before the dispatch, so the scene handler works with this
    // frame's input.
    UpdateKeyHold();
    UpdatePadHold();
    if (ActiveFrameProbe != nullptr) ActiveFrameProbe->DispatchBegin();
    DispatchScene();
    if (ActiveFrameProbe != nullptr) ActiveFrameProbe->DispatchEnd();
    // Pacing comes after DispatchEnd, which keeps its time out of the probe's figures.
    PaceFrame();
    kit::PresentFrame();
    return true;
}
