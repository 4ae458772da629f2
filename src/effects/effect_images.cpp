// The effect pictures, loaded once at boot.
#include "effects/effects.hpp"

// The handles are zero until LoadEffectImages runs, and spawners copy them into effects, so
// loading has to come before the first spawn.
std::array<kit::ImageHandle, kEffectImageCount> EffectImages{};
std::array<kit::ImageHandle, 10> EffectSheetEff1{};
std::array<kit::ImageHandle, 10> EffectSheetBullet6{};
std::array<kit::ImageHandle, 10> EffectSheetRightT{};
std::array<kit::ImageHandle, 4> EffectSheetCut{};
kit::ImageHandle EffectMaskImage = -1;

namespace {

struct SinglePicture {
    int index;
    const char* path;
};
// Spawners and update rules name entries by number, such as 36 for the air jump puff, so an index
// cannot change alone. No index here may fall inside a range of kListSheets, or the sheet loaded
// later would overwrite it.
constexpr SinglePicture kSinglePictures[] = {
    {0, "dat/img/eff/baku_eff.dat"},    {2, "dat/img/eff/b_death_eff.dat"},
    {3, "dat/img/eff/ch_death.dat"},    {4, "dat/img/eff/moya1.dat"},
    {5, "dat/img/eff/stop_ice.dat"},    {6, "dat/img/eff/ch_dam_eff.dat"},
    {7, "dat/img/eff/nodam.dat"},       {8, "dat/img/eff/moya.dat"},
    {9, "dat/img/eff/ice2.dat"},        {19, "dat/img/eff/fire_b.dat"},
    {20, "dat/img/eff/fire_green.dat"}, {21, "dat/img/eff/wa2.dat"},
    {22, "dat/img/eff/maku.dat"},       {23, "dat/img/eff/orb.dat"},
    {24, "dat/img/eff/lazer_eff1.dat"}, {29, "dat/img/eff/lazer1.dat"},
    {30, "dat/img/eff/lazer2.dat"},     {31, "dat/img/eff/lightning_h.dat"},
    {36, "dat/img/eff/ring_eff1.dat"},  {38, "dat/img/eff/yuki2_wh.dat"},
    {59, "dat/img/eff/yuki.dat"},       {60, "dat/img/eff/lazery.dat"},
    {61, "dat/img/eff/lightning.dat"},
};

struct Sheet {
    const char* path;
    int count, columns, rows, cellW, cellH;
};
// Sheets cut into the list at a given index.
struct ListSheet {
    int firstIndex;
    Sheet sheet;
};
// A sheet fills count entries from firstIndex on: the first takes 10..17 and the last 62..69, so
// EffectImages needs at least 70 entries. In the rows here count equals columns times rows.
constexpr ListSheet kListSheets[] = {
    {10, {"dat/img/eff/circle_l2.dat", 8, 4, 2, 128, 128}},
    {25, {"dat/img/eff/light2.dat", 4, 4, 1, 64, 64}},
    {40, {"dat/img/eff/circle_emp.dat", 10, 5, 2, 128, 128}},
    {51, {"dat/img/eff/Circle_Hex.dat", 8, 4, 2, 256, 256}},
    {62, {"dat/img/stage6/ys00.dat", 8, 8, 1, 120, 120}},
};

void LoadSheet(const Sheet& s, kit::ImageHandle* cells) {
    kit::LoadImageGrid(s.path, s.count, s.columns, s.rows, s.cellW, s.cellH, cells);
}

}  // namespace

void LoadEffectImages() {
    // Entries that no picture fills, such as 1 and 18, keep -1, the same value ListImage gives for
    // an index outside the list.
    EffectImages.fill(-1);
    for (const SinglePicture& p : kSinglePictures) EffectImages[p.index] = kit::LoadImage(p.path);
    for (const ListSheet& s : kListSheets) LoadSheet(s.sheet, &EffectImages[s.firstIndex]);
    LoadSheet({"dat/img/eff/eff1.dat", 10, 10, 1, 32, 32}, EffectSheetEff1.data());
    LoadSheet({"dat/img/bullet/bullet6.dat", 10, 5, 2, 64, 32}, EffectSheetBullet6.data());
    LoadSheet({"dat/img/eff/right_t.dat", 10, 10, 1, 256, 256}, EffectSheetRightT.data());
    LoadSheet({"dat/img/eff/cut_ef.dat", 4, 4, 1, 120, 120}, EffectSheetCut.data());
    EffectMaskImage = kit::LoadMask("dat/img/eff/mask.dat");
}
