// Shared set-up of the effects tests: all game state cleared, a fixed seed,
// the heroine standing still at a known place with the camera at the origin.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "test_dir.hpp"
#include "core/game_state.hpp"
#include "game/reset_all.hpp"
#include "bosses/boss.hpp"
#include "effects/effect_slots.hpp"
#include "effects/effects.hpp"
#include "player/player.hpp"
#include "platform/kit.hpp"

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllGameState();
        ResetPlayer();
        Player.x = 400;
        Player.y = 300;
        UpdatePlayerShapes();
        Camera = {0, 0};
        kit::SeedRandom(1);
        kit::ClearDebugLog();
    }

    // Number of live effects of kind k.
    static int LiveOfKind(int k) {
        int n = 0;
        for (const Effect& e : Effects) n += (e.active == 1 && e.kind == k);
        return n;
    }

    // Fills every free slot with long-lived snowflakes.
    static void FillPool() {
        while (Effect* e = TakeEffect(EffectSnowflake)) e->life = 100000;
    }
};

// The same with the headless kit running (drawing and loading pictures).
class HeadlessEffectsTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        dir_ = TestDir();
        kit::HeadlessOptions options;
        options.enabled = true;
        kit::SetHeadless(options);
        ASSERT_EQ(kit::InitPlatform(), 0);
    }
    void TearDown() override {
        kit::EndPlatform();
    }

    // A picture of size x size pixels; checker: black and white single pixels, else all white.
    kit::ImageHandle MakePicture(const std::string& name, int size, bool checker) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Uint8 v = (!checker || (x + y) % 2 == 0) ? 255 : 0;
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, v, v, v, 255);
            }
        }
        const std::string path = (dir_ / name).string();
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return kit::LoadImage(path.c_str());
    }

    std::filesystem::path dir_;
};
