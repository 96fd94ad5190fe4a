#pragma once
// Frame times of a benchmark run and the figures printed from them.
#include <string>
#include <vector>

namespace ws::front {

class FrameStats {
  public:
    void Add(double seconds) { samples_.push_back(seconds); }
    std::size_t Count() const { return samples_.size(); }
    void Clear() { samples_.clear(); }
    // Nearest-rank percentile in seconds (0.5 the median); 0 with no samples.
    double Percentile(double fraction) const;
    // "frames 600: median 4.10 ms (244 fps), p99 6.80 ms (147 fps)"
    std::string Summary() const;

  private:
    std::vector<double> samples_;
};

// The peak resident memory of this process in megabytes (VmHWM), 0 when unknown.
double PeakMemoryMegabytes();

}  // namespace ws::front
