#include "player_files/save_file.h"

#include <gtest/gtest.h>

#include <string>

#include "player_files/key_value_text.h"

namespace pelmora::testing {
namespace {

SaveRecord SampleRecord() {
  SaveRecord record;
  for (int i = 0; i < kVariableCount; ++i) {
    record.eVars[i] = i * 3 - 20;
    record.sVars[i] = -i * 1000;
  }
  record.sVars[kSysVarDay] = 4;
  record.dayPhase = 4;
  record.phaseStep = 2;
  record.phaseElapsedMs = 119999;
  record.randomState = 0xFFFFFFFFu;  // beyond a signed int
  record.requestedMusic = 4;
  record.musicStoppedByScript = 1;
  record.rain = 1;
  record.rainStopping = 1;
  record.smokeCount = 200;
  record.lightPreset = 3;
  record.waterStep = 123456;
  record.entityYaw[0] = 42.8998756f;
  record.entityYaw[99] = -1e-7f;
  record.entityPulse[4] = 100;
  record.cursorYaw = -3.14159274f;
  return record;
}

TEST(SaveFile, RoundTripsEveryField) {
  const SaveRecord record = SampleRecord();
  const std::string text = FormatSave(record);
  EXPECT_TRUE(text.starts_with("pelmora-save 1\n")) << text;
  const ParsedSave parsed = ParseSave(text);
  ASSERT_TRUE(parsed.record) << parsed.problem;
  EXPECT_EQ(*parsed.record, record);
}

// Replaces the first `from` in the save's text and, when asked, writes the
// checksum again, so that the reader's checks after the checksum are reached.
std::string Edited(const std::string& from, const std::string& to, bool fixChecksum) {
  std::string text = FormatSave(SampleRecord());
  text.replace(text.find(from), from.size(), to);
  if (!fixChecksum) return text;
  const std::string body = text.substr(0, text.rfind("checksum="));
  return body + "checksum=" + TextChecksum(body) + "\n";
}

TEST(SaveFile, RefusesEveryDamagedSaveWithAReason) {
  const std::string good = FormatSave(SampleRecord());
  const struct {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"empty", "", "empty"},
      {"truncated", good.substr(0, good.size() / 2), "ends early"},
      {"last byte lost", good.substr(0, good.size() - 2), "checksum"},
      {"one digit changed", Edited("phase_step=2", "phase_step=3", false), "checksum"},
      {"newer version", Edited("pelmora-save 1", "pelmora-save 2", true), "another version"},
      {"not a save", Edited("pelmora-save 1", "hello", true), "not a Pelmora save"},
      {"missing value", Edited("light=3\n", "", true), "missing"},
      {"short variable list", Edited(",-49000\n", "\n", true), "missing"},
      {"phase out of range", Edited("day_phase=4", "day_phase=7", true), "out of range"},
      {"smoke out of range", Edited("smoke=200", "smoke=99999999", true), "out of range"},
      {"line without =", Edited("rain=1", "rain", true), "not key=value"},
  };
  for (const auto& c : cases) {
    const ParsedSave parsed = ParseSave(c.text);
    EXPECT_FALSE(parsed.record) << c.name;
    EXPECT_NE(parsed.problem.find(c.reason), std::string::npos) << c.name << ": " << parsed.problem;
  }
}

}  // namespace
}  // namespace pelmora::testing
