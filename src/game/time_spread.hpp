// The spread of a time measured once a frame over a whole run (its mean, 99th
// percentile and maximum) in memory that does not grow with the run: the times
// are counted in buckets a thousandth apart on a log scale, from 0.1 µs to
// 100 s, so the percentile stands within 0.1 % of the time it reports.
#pragma once

#include <cstdint>
#include <vector>

class TimeSpread {
public:
    TimeSpread();
    void Add(double ms);

    long long Count() const { return count_; }
    double MeanMs() const { return count_ > 0 ? sumMs_ / static_cast<double>(count_) : 0; }
    double MaxMs() const { return maxMs_; }
    // The time that 99 % of the times are at or under; exact while there are
    // fewer than a hundred (the largest), otherwise within a bucket.
    double P99Ms() const;

private:
    std::vector<std::uint32_t> buckets_;
    long long count_ = 0;
    double sumMs_ = 0;
    double minMs_ = 0;
    double maxMs_ = 0;
};
