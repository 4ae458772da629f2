// A boss area for the boss tests: stage 1's boss set up in a walled arena
// with a floor, the boss fight scene running, the heroine standing left.
#pragma once

#include "bosses/boss.hpp"
#include "bosses/boss_bullets.hpp"
#include "core/game_state.hpp"
#include "enemies/play_fixture.hpp"
#include "terrain/ice_blocks.hpp"

class BossFixture : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        StageIndex = 0;
        AreaIndex = 1;
        SceneId = SceneBossFight;
        LoadMap({"#          #", "#          #", "#          #", "#          #", "#          #",
                 "#          #", "#          #", "#          #", "#TTTTTTTTTT#", "############"});
        PutHeroine(200, 600);
        Camera = {0, 200};
        ClearBossTables();
        InitBoss();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) BossFrame();
    }

    // A small block kicked into the boss where it stands now.
    static int32_t KickIceIntoBoss() {
        const int32_t i = MakeSmallIce(kNoOwnerEnemy, Boss.x, Boss.y);
        IceBlocks[i].vx = IceBlocks[i].speed = 10;
        return i;
    }

    // The boss hit and its hit point taken: returns after the frame of the
    // hit and the driver's frame after it.
    static void HitBoss() {
        KickIceIntoBoss();
        BossFrame();
        BossFrame();
    }

    // A bullet of a group of kind 9 (a kind no pattern drives), parked at (x, y).
    static BossBullet& ParkBullet(int32_t bulletClass, double x, double y, double size = 16) {
        int32_t g = 0;
        while (g < kBossShotGroupSlots && BossShotGroups[g].active != 0 && BossShotGroups[g].kind != 9) ++g;
        if (BossShotGroups[g].active == 0) {
            StartBossShotGroup(9);
        }
        BossBullet* b = TakeBossBullet(g, x, y, size, size);
        b->bulletClass = bulletClass;
        b->lifetime = 1000;
        b->damage = 30;
        return *b;
    }

    static int CountActiveIce() {
        int n = 0;
        for (const BlockCell& b : IceBlocks) n += b.active != 0;
        return n;
    }
};
