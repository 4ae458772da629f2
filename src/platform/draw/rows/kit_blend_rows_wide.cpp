// The blitters' rows on 256-bit registers: this file alone is compiled for
// AVX2 (see CMakeLists.txt), and only runs where the machine has it.
#include "platform/draw/rows/kit_blend_kernels.hpp"
#include "platform/draw/rows/kit_blend_rows_wide.hpp"
#include "platform/draw/rows/kit_rows.hpp"


namespace kit::detail {

#ifdef __AVX2__
// Instantiates the shared kernel templates on __m256i behind ordinary functions, so callers need
// no AVX2 types of their own. No state is kept between calls: the arguments go straight to the
// kernel and its pixel count comes straight back. The same signatures exist with or without
// __AVX2__, so callers link either way.
int BlendRowWide(const Uint32* in, Uint32* out, int count) { return BlendRegisters<__m256i>(in, out, count); }
int BlendPremultipliedRowWide(const Uint32* in, Uint32* out, int count) {
    return BlendPremultipliedRegisters<__m256i>(in, out, count);
}
int GenericBlendRowWide(const Uint32* in, Uint32* out, int count, const Modulation& m) {
    return GenericBlendRegisters<__m256i>(in, out, count, m);
}
int AddRowWide(const Uint32* in, Uint32* out, int count, const Modulation& m) {
    return AddRegisters<__m256i>(in, out, count, m);
}
int ModulateRowWide(const Uint32* in, Uint32* out, int count, const Modulation& m) {
    return ModulateRegisters<__m256i>(in, out, count, m);
}
#else
// Built without AVX2, these leave out untouched; the 0 tells the caller that the whole row, from
// pixel 0, is still to be done.
int BlendRowWide(const Uint32*, Uint32*, int) { return 0; }
int BlendPremultipliedRowWide(const Uint32*, Uint32*, int) { return 0; }
int GenericBlendRowWide(const Uint32*, Uint32*, int, const Modulation&) { return 0; }
int AddRowWide(const Uint32*, Uint32*, int, const Modulation&) { return 0; }
int ModulateRowWide(const Uint32*, Uint32*, int, const Modulation&) { return 0; }
#endif

}  // namespace kit::detail
