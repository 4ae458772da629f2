// Sin, Cos, Tan and Atan2, correctly rounded. Each is worked out in double-double
// arithmetic (a value held as the unevaluated sum hi + lo of two doubles, about 106
// bits), with a relative error near 2^-100, and the sum is rounded once to the
// nearest double at the end. Sin and Cos, which the game calls hundreds of times a
// frame, first try a quicker sum good to about 2^-63 and keep it when every value
// within its error rounds to the same double, which is all but about one call in 250. Only additions, subtractions, multiplications and
// divisions of doubles are used, which IEEE 754 defines to the bit, so the results
// are the same on every machine. This file is compiled without contracting a * b + c
// into a fused multiply-add, which would change the exact error terms below.
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/kit.hpp"

namespace kit {
namespace {

// hi + lo with |lo| <= half an ulp of hi: hi is the sum rounded to a double.
struct Wide {
    double hi;
    double lo;
};

// a + b exactly.
Wide TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly, when |a| >= |b| (or a is 0).
Wide FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a split into two halves of 26 bits each, whose products are exact.
Wide Split(double a) {
    const double t = 134217729.0 * a;  // 2^27 + 1
    const double hi = t - (t - a);
    return {hi, a - hi};
}

// a * b exactly (|a|, |b| well below 2^996).
Wide TwoProduct(double a, double b) {
    const double p = a * b;
    const Wide x = Split(a), y = Split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

Wide Add(Wide a, Wide b) {
    Wide s = TwoSum(a.hi, b.hi);
    const Wide t = TwoSum(a.lo, b.lo);
    s = FastTwoSum(s.hi, s.lo + t.hi);
    return FastTwoSum(s.hi, s.lo + t.lo);
}

Wide Add(Wide a, double b) {
    const Wide s = TwoSum(a.hi, b);
    return FastTwoSum(s.hi, s.lo + a.lo);
}

Wide Negate(Wide a) { return {-a.hi, -a.lo}; }

Wide Mul(Wide a, Wide b) {
    const Wide p = TwoProduct(a.hi, b.hi);
    return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

Wide Mul(Wide a, double b) {
    const Wide p = TwoProduct(a.hi, b);
    return FastTwoSum(p.hi, p.lo + a.lo * b);
}

// a / b: three quotient digits, each from the remainder of the ones before.
Wide Div(Wide a, Wide b) {
    const double q1 = a.hi / b.hi;
    Wide r = Add(a, Negate(Mul(b, q1)));
    const double q2 = r.hi / b.hi;
    r = Add(r, Negate(Mul(b, q2)));
    const double q3 = r.hi / b.hi;
    return Add(FastTwoSum(q1, q2), q3);
}

// pi and pi / 2 to 106 bits.
constexpr Wide kPi{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr Wide kHalfPi{kPi.hi / 2, kPi.lo / 2};

// pi / 2 in five parts for the reduction x - k pi / 2: the first three have at most
// 33 bits, so k times each is exact for k < 2^20.
constexpr double kHalfPi1 = 0x1.921fb54400000p+0;
constexpr double kHalfPi2 = 0x1.0b4611a600000p-34;
constexpr double kHalfPi3 = 0x1.3198a2e000000p-69;
constexpr double kHalfPi4 = 0x1.b839a252049c1p-104;
constexpr double kHalfPi5 = 0x1.14cf98e804178p-160;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kTwoPi = 0x1.921fb54442d18p+2;  // the double nearest 2 pi
constexpr double kExactLimit = 0x1p20;
// Below this size sin x and tan x round to x, and cos x to 1.
constexpr double kTiny = 0x1p-27;

// The nearest integer to v (|v| < 2^51), ties to even, by the rounding of an addition.
double NearestInteger(double v) {
    constexpr double kShifter = 0x1.8p52;
    return (v + kShifter) - kShifter;
}

// The Taylor coefficients of sin r = r + r z (s1 + s2 z + ...), z = r^2, and of
// cos r = 1 + z (c1 + c2 z + ...), for |r| <= pi / 4: the first eight to 106 bits,
// the rest, whose terms are below 2^-56 of the result, as doubles.
constexpr Wide kSinHead[] = {
    {-0x1.5555555555555p-3, -0x1.5555555555555p-57}, {0x1.1111111111111p-7, 0x1.1111111111111p-63},
    {-0x1.a01a01a01a01ap-13, -0x1.a01a01a01a01ap-73}, {0x1.71de3a556c734p-19, -0x1.c154f8ddc6c00p-73},
    {-0x1.ae64567f544e4p-26, 0x1.c062e06d1f209p-80}, {0x1.6124613a86d09p-33, 0x1.f28e0cc748ebep-87},
    {-0x1.ae7f3e733b81fp-41, -0x1.1d8656b0ee8cbp-97}, {0x1.952c77030ad4ap-49, 0x1.ac981465ddc6cp-103},
};
constexpr double kSinTail[] = {-0x1.2f49b46814157p-57, 0x1.71b8ef6dcf572p-66, -0x1.761b41316381ap-75,
                               0x1.3f3ccdd165fa9p-84,  -0x1.d1ab1c2dccea3p-94, 0x1.259f98b4358adp-103};
constexpr Wide kCosHead[] = {
    {-0x1.0000000000000p-1, 0.0}, {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {-0x1.6c16c16c16c17p-10, 0x1.f49f49f49f49fp-65}, {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},
    {-0x1.27e4fb7789f5cp-22, -0x1.cbbc05b4fa99ap-76}, {0x1.1eed8eff8d898p-29, -0x1.2aec959e14c06p-83},
    {-0x1.93974a8c07c9dp-37, -0x1.05d6f8a2efd1fp-92}, {0x1.ae7f3e733b81fp-45, 0x1.1d8656b0ee8cbp-101},
};
constexpr double kCosTail[] = {-0x1.6827863b97d97p-53, 0x1.e542ba4020225p-62, -0x1.0ce396db7f853p-70,
                               0x1.f2cf01972f578p-80,  -0x1.88e85fc6a4e5ap-89, 0x1.0a18a2635085dp-98};

// The atan series u + u z (a1 + a2 z + ...), z = u^2, for |u| <= 1/32, and
// atan(j / 16) for j = 0..16.
constexpr Wide kAtanHead[] = {
    {-0x1.5555555555555p-2, -0x1.5555555555555p-56}, {0x1.999999999999ap-3, -0x1.999999999999ap-57},
    {-0x1.2492492492492p-3, -0x1.2492492492492p-57}, {0x1.c71c71c71c71cp-4, 0x1.c71c71c71c71cp-58},
    {-0x1.745d1745d1746p-4, 0x1.745d1745d1746p-59},
};
constexpr double kAtanTail[] = {0x1.3b13b13b13b14p-4,  -0x1.1111111111111p-4, 0x1.e1e1e1e1e1e1ep-5,
                                -0x1.af286bca1af28p-5, 0x1.8618618618618p-5,  -0x1.642c8590b2164p-5};
constexpr Wide kAtanSteps[] = {
    {0.0, 0.0},
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// head[0] + z (head[1] + z (... + z (tail[0] + z tail[1] ...))): the tail in
// doubles, the head in double-double.
template <std::size_t H, std::size_t T>
Wide Series(Wide z, const Wide (&head)[H], const double (&tail)[T]) {
    double t = tail[T - 1];
    for (std::size_t i = T - 1; i-- > 0;) t = t * z.hi + tail[i];
    Wide p{t, 0.0};
    for (std::size_t i = H; i-- > 0;) p = Add(Mul(p, z), head[i]);
    return p;
}

Wide SinNear(Wide r) {
    const Wide z = Mul(r, r);
    return Add(r, Mul(Mul(r, z), Series(z, kSinHead, kSinTail)));
}

Wide CosNear(Wide r) {
    const Wide z = Mul(r, r);
    return Add(Mul(z, Series(z, kCosHead, kCosTail)), 1.0);
}

// sin and cos of j / 32 for j = 0..25, to 106 bits: the quick try's starting points.
struct SinCosStep {
    Wide sine;
    Wide cosine;
};
constexpr SinCosStep kSinCosSteps[] = {
    {{0x0.0p+0, 0x0.0p+0}, {0x1.0000000000000p+0, 0x0.0p+0}},
    {{0x1.ffeaaaeeee86fp-6, -0x1.cd406fb224ae2p-60}, {0x1.ffc00155527d3p-1, -0x1.3b54492d89b5bp-55}},
    {{0x1.ffaaaeeed4edbp-5, -0x1.2d16d32684b69p-59}, {0x1.ff0015549f4d3p-1, 0x1.328387b99426fp-55}},
    {{0x1.7f701032550e4p-4, 0x1.afc2d1800501ap-60}, {0x1.fdc06bf7e6b9bp-1, 0x1.31902b535f8dbp-55}},
    {{0x1.feaaeee86ee36p-4, -0x1.afcb2bcc6f03bp-59}, {0x1.fc015527d5bd3p-1, 0x1.b68f35094efb8p-55}},
    {{0x1.3eb312c5d66cbp-3, 0x1.47d666b66cb91p-57}, {0x1.f9c340a7cc428p-1, 0x1.c5b6b063b7462p-55}},
    {{0x1.7dc102fbaf2b5p-3, 0x1.5ab50e23c97c3p-59}, {0x1.f706bdf9ece1cp-1, -0x1.698c80c36dcb4p-55}},
    {{0x1.bc6f84edc6199p-3, 0x1.9c1a56a7b0cabp-57}, {0x1.f3cc7c3b3d16ep-1, -0x1.21a3ad28a3494p-57}},
    {{0x1.faaeed4f31577p-3, -0x1.15d88508e32b8p-57}, {0x1.f01549f7deea1p-1, 0x1.d3c1e99e5cafdp-55}},
    {{0x1.1c37d64c6b876p-2, 0x1.46076fe0dcff4p-56}, {0x1.ebe214f76efa8p-1, -0x1.02f9f12ba543ep-55}},
    {{0x1.3ad129769d3d8p-2, 0x1.03d550487839ap-63}, {0x1.e733ea0193d40p-1, -0x1.6428b3546ce13p-55}},
    {{0x1.591bc9fa2f597p-2, 0x1.7c74bac3fe0cbp-57}, {0x1.e20bf49acd6c1p-1, -0x1.660aec7ef636bp-58}},
    {{0x1.7710255764214p-2, -0x1.6ead7314bb6cep-57}, {0x1.dc6b7eb995912p-1, 0x1.4b364776dcd35p-58}},
    {{0x1.94a6be9f546c5p-2, -0x1.69ce13e683f58p-56}, {0x1.d653f073e4040p-1, -0x1.76236434bec37p-55}},
    {{0x1.b1d8305321617p-2, -0x1.ae242cb99f519p-56}, {0x1.cfc6cfa52ad9fp-1, 0x1.8b5b5508f2a0dp-55}},
    {{0x1.ce9d2e3d4a51fp-2, -0x1.2fc8a12dae298p-57}, {0x1.c8c5bf8ce1a84p-1, 0x1.ab3d1a1590123p-56}},
    {{0x1.eaee8744b05f0p-2, -0x1.789b43c9b027dp-58}, {0x1.c1528065b7d50p-1, -0x1.892111312e828p-55}},
    {{0x1.0362939c69955p-1, -0x1.2d8cd78397b01p-55}, {0x1.b96eeef58840ep-1, 0x1.45a3cc78fade0p-58}},
    {{0x1.110d0c4b69c3bp-1, 0x1.d918998809981p-55}, {0x1.b11d04162a4c6p-1, 0x1.1dd561efbc0c2p-56}},
    {{0x1.1e7343236574cp-1, 0x1.22a3fa4f41d5ap-56}, {0x1.a85ed4373e02dp-1, 0x1.9be06385ec792p-57}},
    {{0x1.2b91dea88421ep-1, -0x1.fa371db216ab0p-55}, {0x1.9f368ed912f85p-1, -0x1.1d200c5791606p-55}},
    {{0x1.386597456282bp-1, -0x1.10fada93b07a8p-56}, {0x1.95a67e00cb1fdp-1, -0x1.0befda21f862dp-55}},
    {{0x1.44eb381cf386bp-1, -0x1.3ed6c1e6a5505p-55}, {0x1.8bb105a5dc900p-1, 0x1.863e03e9474c1p-55}},
    {{0x1.511f9fd7b351cp-1, -0x1.5c0e861c48831p-55}, {0x1.8158a31916d5dp-1, -0x1.de8b90b8228dep-57}},
    {{0x1.5cffc16bf8f0dp-1, 0x1.96cb370eb578ap-55}, {0x1.769fec655211fp-1, -0x1.827d5cf8c68c5p-57}},
    {{0x1.6888a4e134b2fp-1, -0x1.6b7d37644d5e6p-55}, {0x1.6b898fa9efb5dp-1, 0x1.15ac786ccf4b2p-56}},
};

// The quick try at sin r (or cos r), |r| <= pi / 4: with r = a + h, a = j / 32 and
// |h| <= 1/64, sin(a + h) = sin a + cos a h + [sin a (cos h - 1) + cos a (sin h - h)]
// and cos(a + h) = cos a - sin a h + [cos a (cos h - 1) - sin a (sin h - h)], the
// first product exact and the bracket, below 2^-12 of the result, in doubles; the
// error stays below 2^-63 of the result. False when the result might round to
// another double than the exact value.
bool QuickSinOrCos(Wide r, bool cosine, double& result) {
    const bool negative = r.hi < 0;
    const double a = std::fabs(r.hi), aLo = negative ? -r.lo : r.lo;
    const int j = static_cast<int>(NearestInteger(a * 32));
    const double h = a - j / 32.0;  // exact
    const double z = h * h;
    // sin(h + aLo) - h and cos(h + aLo) - 1, aLo the low part of |r|.
    const double sinRest =
        aLo + h * z * (-0x1.5555555555555p-3 + z * (0x1.1111111111111p-7 - z * 0x1.a01a01a01a01ap-13));
    const double cosRest =
        z * (-0.5 + z * (0x1.5555555555555p-5 + z * (-0x1.6c16c16c16c17p-10 + z * 0x1.a01a01a01a01ap-16))) - h * aLo;
    const SinCosStep& step = kSinCosSteps[j];
    // sin: first = sin a, second = cos a; cos: first = cos a, second = -sin a.
    const Wide first = cosine ? step.cosine : step.sine;
    const Wide second = cosine ? Negate(step.sine) : step.cosine;
    const Wide product = TwoProduct(second.hi, h);
    const Wide sum = TwoSum(first.hi, product.hi);
    const double rest = sum.lo + product.lo + first.lo + second.lo * h + first.hi * cosRest + second.hi * sinRest;
    const Wide y = FastTwoSum(sum.hi, rest);
    const double bound = std::fabs(y.hi) * 0x1p-61;
    if (y.hi + (y.lo + bound) != y.hi || y.hi + (y.lo - bound) != y.hi) return false;
    result = (negative && !cosine) ? -y.hi : y.hi;
    return true;
}

// x = k pi / 2 + r with |r| <= pi / 4: r and k mod 4. |x| <= 2^20.
struct Reduced {
    Wide r;
    int quadrant;
};

Reduced Reduce(double x) {
    const double k = NearestInteger(x * kTwoOverPi);
    if (k == 0) return {{x, 0.0}, 0};
    // x - k c1 and k c2, k c3 are exact; k c4 is kept to 106 bits.
    Wide r = TwoSum(x - k * kHalfPi1, -(k * kHalfPi2));
    r = Add(r, -(k * kHalfPi3));
    const Wide d = TwoProduct(k, kHalfPi4);
    r = Add(r, -d.hi);
    r = Add(r, -(d.lo + k * kHalfPi5));
    return {r, static_cast<int>(static_cast<std::int64_t>(k) & 3)};
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// sin x (shift 0) or cos x (shift 1) for finite x with |x| >= kTiny.
double SinOrCos(double x, int shift) {
    if (std::fabs(x) > kExactLimit) x = std::fmod(x, kTwoPi);
    const Reduced reduced = Reduce(x);
    const int quadrant = (reduced.quadrant + shift) & 3;
    const bool cosine = quadrant & 1;
    double y = 0;
    if (!QuickSinOrCos(reduced.r, cosine, y)) y = cosine ? CosNear(reduced.r).hi : SinNear(reduced.r).hi;
    return quadrant >= 2 ? -y : y;
}

// atan(n / d) for 0 < n <= d < infinity, in [0, pi / 4].
Wide AtanOfRatio(double n, double d) {
    int en = 0, ed = 0;
    std::frexp(n, &en);
    std::frexp(d, &ed);
    // atan t = t (1 - t^2 / 3 ...) rounds as t does when t < 2^-60.
    if (en - ed < -60) return {n / d, 0.0};
    // Scaled so that d is near 1, which keeps the exact products below in range.
    const Wide t = Div({std::ldexp(n, -ed), 0.0}, {std::ldexp(d, -ed), 0.0});
    // atan t = atan c + atan u, u = (t - c) / (1 + t c), c = j / 16 nearest t.
    const int j = static_cast<int>(NearestInteger(t.hi * 16));
    const double c = j / 16.0;
    const Wide u = Div(Add(t, -c), Add(Mul(t, c), 1.0));
    const Wide z = Mul(u, u);
    const Wide atanU = Add(u, Mul(Mul(u, z), Series(z, kAtanHead, kAtanTail)));
    return Add(kAtanSteps[j], atanU);
}

}  // namespace

double Sin(double x) {
    if (!std::isfinite(x)) return kNaN;
    if (std::fabs(x) < kTiny) return x;
    return SinOrCos(x, 0);
}

double Cos(double x) {
    if (!std::isfinite(x)) return kNaN;
    if (std::fabs(x) < kTiny) return 1.0;
    return SinOrCos(x, 1);
}

double Tan(double x) {
    if (!std::isfinite(x)) return kNaN;
    if (std::fabs(x) < kTiny) return x;
    if (std::fabs(x) > kExactLimit) x = std::fmod(x, kTwoPi);
    const Reduced reduced = Reduce(x);
    const Wide sine = SinNear(reduced.r), cosine = CosNear(reduced.r);
    // tan(r + k pi / 2) is tan r for even k and -1 / tan r for odd k.
    return (reduced.quadrant & 1) ? -Div(cosine, sine).hi : Div(sine, cosine).hi;
}

double Atan2(double y, double x) {
    if (std::isnan(y) || std::isnan(x)) return kNaN;
    const double ay = std::fabs(y), ax = std::fabs(x);
    const bool left = std::signbit(x);
    Wide angle{0.0, 0.0};  // the angle of (|x| with x's sign, |y|), in [0, pi]
    if (ay == 0) {
        angle = left ? kPi : Wide{0.0, 0.0};
    } else if (std::isinf(ay) && std::isinf(ax)) {
        angle = left ? Add(kPi, Negate(Mul(kPi, 0.25))) : Mul(kPi, 0.25);
    } else if (ax == 0 || std::isinf(ay)) {
        angle = kHalfPi;
    } else if (std::isinf(ax)) {
        angle = left ? kPi : Wide{0.0, 0.0};
    } else {
        angle = ay <= ax ? AtanOfRatio(ay, ax) : Add(kHalfPi, Negate(AtanOfRatio(ax, ay)));
        if (left) angle = Add(kPi, Negate(angle));
    }
    return std::copysign(angle.hi, y);
}

}  // namespace kit
