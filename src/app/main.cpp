// frostline: the game.
#include <chrono>
#include <cstdint>

#include "game/frame_loop.hpp"
#include "platform/kit.hpp"

int main() {
    kit::SeedRandom(static_cast<std::uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    if (StartProgram() != 0) {
        return -1;
    }
    while (RunOneFrame()) {
    }
    kit::EndPlatform();
    return 0;
}
