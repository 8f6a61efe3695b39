/*
 * Collects frame times under labelled sections and turns them into a text report. StartSection has
 * to come before AddFrame, since a frame goes to the newest section; Report then formats each
 * section and adds load time and peak memory.
 */
#include "bench.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace pelmora::headless {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void FrameBench::StartSection(const std::string& label) { sections_.push_back({label, {}}); }

void FrameBench::AddFrame(double ms) {
  // Frames timed before the first section are dropped.
  if (!sections_.empty()) sections_.back().frameMs.push_back(ms);
}

std::string FrameBench::SectionLine(const std::string& label, std::vector<double> frameMs) {
  char line[256];
  if (frameMs.empty()) {
    std::snprintf(line, sizeof line, "%s frames=0\n", label.c_str());
    return line;
  }
  // frameMs is a copy, so sorting leaves the recorded order alone.
  std::sort(frameMs.begin(), frameMs.end());
  const auto at = [&](double q) {
    // Rounds to the nearest rank: for 100 frames p99 gives 0.99 * 99 + 0.5 = 98.51, so index 98.
    const auto i = static_cast<size_t>(q * static_cast<double>(frameMs.size() - 1) + 0.5);
    return frameMs[i];
  };
  const double mean =
      std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / static_cast<double>(frameMs.size());
  std::snprintf(line, sizeof line,
                "%s frames=%zu mean_ms=%.3f p50_ms=%.3f p99_ms=%.3f max_ms=%.3f\n", label.c_str(),
                frameMs.size(), mean, at(0.5), at(0.99), frameMs.back());
  return line;
}

std::string FrameBench::Report() const {
  std::string report;
  for (const Section& section : sections_) report += SectionLine(section.label, section.frameMs);
  char line[128];
  std::snprintf(line, sizeof line, "load_ms=%.1f\n", loadMs_);
  report += line;
  rusage usage{};
  // Linux gives ru_maxrss in KiB, hence the division by 1024.
  getrusage(RUSAGE_SELF, &usage);
  std::snprintf(line, sizeof line, "peak_rss_mb=%.1f\n",
                static_cast<double>(usage.ru_maxrss) / 1024.0);
  report += line;
  return report;
}

}  // namespace pelmora::headless
