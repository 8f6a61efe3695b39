#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace pelmora::headless {

// Wall time of frames, grouped into sections that replay marks start.
class FrameBench {
 public:
  void StartSection(const std::string& label);
  void AddFrame(double ms);
  void SetLoadMs(double ms) { loadMs_ = ms; }
  // LABEL frames=N mean_ms=… p50_ms=… p99_ms=… max_ms=… per section, then load_ms and peak_rss_mb.
  std::string Report() const;

  static std::string SectionLine(const std::string& label, std::vector<double> frameMs);

 private:
  struct Section {
    std::string label;
    std::vector<double> frameMs;
  };
  std::vector<Section> sections_;
  double loadMs_ = -1;
};

double MillisecondsSince(std::chrono::steady_clock::time_point start);

}  // namespace pelmora::headless
