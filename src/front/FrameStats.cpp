/*
 * Turns collected frame times into nearest-rank percentiles and a one-line summary, and separately
 * reads the process's peak memory from Linux's /proc.
 */
#include "front/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace ws::front {

double FrameStats::Percentile(double fraction) const {
    if (samples_.empty()) return 0.0;
    // Sorts a copy, so this const method leaves the samples in the order they were added.
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
    // Ranks count from 1: five samples at 0.5 give ceil(2.5) = 3, index 2. The floor of 1 keeps
    // fraction 0 from wrapping the unsigned index.
    const auto index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameStats::Summary() const {
    const double median = Percentile(0.5), p99 = Percentile(0.99);
    char line[160];
    std::snprintf(line, sizeof(line), "frames %zu: median %.2f ms (%.0f fps), p99 %.2f ms (%.0f fps)",
                  samples_.size(), median * 1000.0, median > 0.0 ? 1.0 / median : 0.0, p99 * 1000.0,
                  p99 > 0.0 ? 1.0 / p99 : 0.0);
    return line;
}

double PeakMemoryMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // Skips the six-character label; extraction then passes over the padding and stops
            // before the unit.
            std::istringstream in(line.substr(6));
            double kilobytes = 0.0;
            in >> kilobytes;
            return kilobytes / 1024.0;
        }
    }
    return 0.0;
}

}  // namespace ws::front
