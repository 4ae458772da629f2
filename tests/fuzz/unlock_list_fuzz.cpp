// Any bytes as the unlock list: every stage flag the reader keeps is 0 or 1.
#include "frontend/unlock_list.hpp"
#include "fuzz/fuzz_input.hpp"
#include "game/reset_all.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetAllGameState();
    WriteFuzzInput("list/select.lst", data, size);
    ReadUnlockList();
    for (int32_t flag : StageUnlocked) FuzzCheck(flag == 0 || flag == 1);
    return 0;
}
