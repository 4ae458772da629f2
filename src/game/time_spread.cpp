/*
 * Sorts each finite time into a logarithmic bucket and finds the 99th percentile by adding up
 * counts from the lowest bucket, with the exact minimum, maximum and sum kept alongside.
 */
#include "game/time_spread.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kLowestMs = 1e-4;
constexpr double kStep = 1.001;
const double kLogStep = std::log(kStep);
const int kBuckets = static_cast<int>(std::log(1e5 / kLowestMs) / std::log(kStep)) + 2;

int BucketOf(double ms) {
    // Zero and negative times stop here, before a logarithm that has no finite value for them.
    if (!(ms > kLowestMs)) return 0;
    return std::min(kBuckets - 1, static_cast<int>(std::log(ms / kLowestMs) / kLogStep));
}
}  // namespace

TimeSpread::TimeSpread() : buckets_(static_cast<size_t>(kBuckets), 0) {}

void TimeSpread::Add(double ms) {
    if (!std::isfinite(ms)) return;
    minMs_ = count_ == 0 ? ms : std::min(minMs_, ms);
    maxMs_ = count_ == 0 ? ms : std::max(maxMs_, ms);
    ++count_;
    sumMs_ += ms;
    ++buckets_[static_cast<size_t>(BucketOf(ms))];
}

double TimeSpread::P99Ms() const {
    // 200 times give rank 198; 99 give rank 99, which is the maximum.
    const long long rank = static_cast<long long>(std::ceil(0.99 * static_cast<double>(count_)));
    if (count_ == 0) return 0;
    if (rank >= count_) return maxMs_;
    long long seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
        seen += buckets_[static_cast<size_t>(b)];
        if (seen >= rank) return std::clamp(kLowestMs * std::pow(kStep, b + 0.5), minMs_, maxMs_);
    }
    return maxMs_;
}
