// The blitters' rows give the same pixels whichever registers do them: the
// four-pixel kernels must agree with the rows the kit uses on this machine
// (eight pixels at a time where it has AVX2), which the direct-draw tests
// compare with the renderer's own blitters.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/draw/rows/kit_blend_kernels.hpp"
#include "platform/draw/rows/kit_rows.hpp"

#ifdef __SSE2__
namespace {

using kit::detail::Modulation;

// One blitter in two forms over the same arguments: the row that finishes all n pixels, and the
// kernel that returns how many pixels it did.
struct RowCase {
    const char* name;
    void (*row)(const Uint32*, Uint32*, int, const Modulation&);
    int (*fourAtATime)(const Uint32*, Uint32*, int, const Modulation&);
    Modulation modulation;
};

// Alphas mostly at the ends of their range, where the blitters take shortcuts.
std::vector<Uint32> RandomPixels(std::mt19937& random, int count) {
    std::vector<Uint32> pixels(static_cast<size_t>(count));
    const Uint32 alphas[] = {0, 0, 255, 255, 1, 254, 128};
    for (Uint32& p : pixels) {
        // Picks 0 to 6 take an alpha from the table and 7 or 8 draw a random one, so about four
        // pixels in nine are fully clear or solid from the table alone.
        const Uint32 pick = random() % 9;
        const Uint32 alpha = pick < 7 ? alphas[pick] : random() & 0xFF;
        p = alpha << 24 | (random() & 0xFFFFFFu);
    }
    return pixels;
}

}  // namespace

TEST(BlendRows, FourPixelKernelsMatchTheRowsInUse) {
    using namespace kit::detail;
    // BlendRow and its kernel take no modulation, so lambdas that drop the argument give them the
    // common signature.
    const RowCase cases[] = {
        {"blend", [](const Uint32* in, Uint32* out, int n, const Modulation&) { BlendRow(in, out, n); },
         [](const Uint32* in, Uint32* out, int n, const Modulation&) { return BlendRegisters<__m128i>(in, out, n); },
         {}},
        {"generic blend", GenericBlendRow, GenericBlendRegisters<__m128i>, {200, 100, 3, 77}},
        {"add", AddRow, AddRegisters<__m128i>, {255, 128, 9, 140}},
        {"add, unmodulated", AddRow, AddRegisters<__m128i>, {}},
        {"modulate", ModulateRow, ModulateRegisters<__m128i>, {31, 255, 128, 250}},
    };
    // The fixed seed gives the same pixels at every run, so a failure can be repeated.
    std::mt19937 random(20261216);
    constexpr int kCount = 1000;
    for (const RowCase& c : cases) {
        const std::vector<Uint32> in = RandomPixels(random, kCount);
        const std::vector<Uint32> destination = RandomPixels(random, kCount);
        // The blitters work in place, so both ways start from their own copy of one destination.
        std::vector<Uint32> viaRow = destination, viaKernel = destination;
        c.row(in.data(), viaRow.data(), kCount, c.modulation);
        // 1000 is a multiple of four, so the kernel has no tail to leave and must report all the
        // pixels done.
        const int done = c.fourAtATime(in.data(), viaKernel.data(), kCount, c.modulation);
        ASSERT_EQ(done, kCount) << c.name;
        for (int i = 0; i < kCount; ++i) {
            ASSERT_EQ(viaKernel[static_cast<size_t>(i)], viaRow[static_cast<size_t>(i)])
                << c.name << ", pixel " << i << ": source " << std::hex << in[static_cast<size_t>(i)]
                << ", destination " << destination[static_cast<size_t>(i)];
        }
    }
}
TEST(BlendRows, PremultipliedBlendGivesTheAlphaBlittersPixels) {
    // Partly transparent sources only, every alpha from 1 to 254.
    std::mt19937 random(1216);
    constexpr int kCount = 1019;  // whole registers and a tail
    std::vector<Uint32> in = RandomPixels(random, kCount);
    // Replaces the random alpha by a cycle: pixel 0 gets 1, pixel 253 gets 254, and pixel 254
    // starts again at 1.
    for (size_t i = 0; i < in.size(); ++i) in[i] = (in[i] & 0xFFFFFFu) | static_cast<Uint32>(1 + i % 254) << 24;
    const std::vector<Uint32> destination = RandomPixels(random, kCount);
    std::vector<Uint32> premultiplied(in.size());
    for (size_t i = 0; i < in.size(); ++i) premultiplied[i] = kit::detail::PremultiplyPixel(in[i]);

    std::vector<Uint32> expected = destination, viaRow = destination, viaFours = destination;
    // The plain blend of the unmultiplied pixels is the standard that both premultiplied ways must
    // meet bit for bit.
    kit::detail::BlendRow(in.data(), expected.data(), kCount);
    kit::detail::BlendPremultipliedRow(premultiplied.data(), viaRow.data(), kCount);
    const int done = kit::detail::BlendPremultipliedRegisters<__m128i>(premultiplied.data(), viaFours.data(), kCount);
    // The kernel stops at its last whole register and the row blitter finishes from there: with
    // four pixels at a time, 1016 are done and 3 are left.
    kit::detail::BlendPremultipliedRow(premultiplied.data() + done, viaFours.data() + done, kCount - done);
    for (size_t i = 0; i < in.size(); ++i) {
        ASSERT_EQ(viaRow[i], expected[i]) << "pixel " << i << ": source " << std::hex << in[i] << ", under " << destination[i];
        ASSERT_EQ(viaFours[i], expected[i]) << "pixel " << i << ": source " << std::hex << in[i] << ", under " << destination[i];
    }
}
#endif
