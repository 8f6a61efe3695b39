// Ten days in the field of the real game, through the headless driver: the
// phases follow one another with their music, rain comes, night comes, and the
// eleventh day starts the ending, all without a message box.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "content_paths.h"
#include "support/headless_run.h"

namespace pelmora::testing {
namespace {

constexpr int kChanges = 40;  // four a day: the first frame starts day 1

int Field(const std::string& dump, const std::string& key) {
  std::smatch match;
  const std::regex pattern("\"" + key + "\":(-?[0-9]+)");
  return std::regex_search(dump, match, pattern) ? std::stoi(match[1]) : -1;
}

TEST(TenDays, PhasesRainAndNightsLeadToTheEnding) {
  HeadlessRun run(kGameDir);
  // Two minutes pass once; after that a script's request changes the phase at
  // once, which keeps the run (and the sound it records) short.
  std::string replay =
      "until 231 max 20\nframes 1\nstate change0.json\nwait 120001\nframes 1\n"
      "state change1.json\n";
  for (int i = 2; i <= kChanges; ++i) {
    replay += "set s.5 1\nframes 1\nstate change" + std::to_string(i) + ".json\n";
  }
  replay += "frames 30\nstate ending.json\n";
  ASSERT_EQ(run.Play(replay), 0);
  EXPECT_EQ(run.ReadOut("messages.txt"), "");

  std::set<int> phasesSeen;
  int lastStep = -1;
  for (int i = 0; i < kChanges; ++i) {
    const std::string dump = run.ReadOut("change" + std::to_string(i) + ".json");
    const int phase = Field(dump, "dayPhase");
    phasesSeen.insert(phase);
    EXPECT_EQ(Field(dump, "frameNo"), 231) << "change " << i;
    EXPECT_EQ(Field(dump, "requestedMusic"), phase) << "change " << i;
    EXPECT_EQ(Field(dump, "lastPhaseChange"), Field(dump, "tickMs")) << "change " << i;
    const int step = Field(dump, "phaseStep");
    EXPECT_EQ(step, (lastStep + 1) % 4) << "change " << i;
    lastStep = step;
  }
  EXPECT_EQ(phasesSeen, (std::set<int>{0, 1, 2, 3, 4})) << "every phase, rain too, in ten days";

  const std::string eleventh = run.ReadOut("change" + std::to_string(kChanges) + ".json");
  EXPECT_EQ(Field(eleventh, "frameNo"), 221);
  EXPECT_EQ(Field(eleventh, "currentScenario"), 4);
  EXPECT_EQ(Field(run.ReadOut("ending.json"), "requestedMusic"), 6) << "the ending's own music";
}

}  // namespace
}  // namespace pelmora::testing
