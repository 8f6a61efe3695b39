#include "player_files/save_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "player_files/key_value_text.h"
#include "player_files/save_fields.h"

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
  record.backlog = {{4, 4, "\x8E\x8D\nA"}, {1, 0, ""}};
  return record;
}

std::string SavedText(const char* name) {
  std::ifstream in(std::string(SAVES_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A key renamed, a field dropped or a number written another way changes this
// text: a format change is made on purpose, with a new version and the old
// saves kept loading.
TEST(SaveFile, TheWriterGivesTheCheckedInTextForAFixedState) {
  const std::string text = FormatSave(SampleRecord());
  EXPECT_EQ(text, SavedText("fixed-state.sav"));
  const ParsedSave parsed = ParseSave(text);
  ASSERT_TRUE(parsed.record) << parsed.problem;
  EXPECT_EQ(*parsed.record, SampleRecord());
}

// A field added without a new version would be written but never read back.
TEST(SaveFile, EveryFieldHasAVersionTheWriterWritesAndAKeyOfItsOwn) {
  std::set<std::string_view> keys;
  for (const SaveField& field : SaveFields()) {
    EXPECT_TRUE(field.since >= 1 && field.since <= kSaveVersion) << field.key;
    EXPECT_TRUE(keys.insert(field.key).second) << field.key << " twice";
  }
}

// Written by the first release's game: the field of day 1 in the rain after 400 frames.
TEST(SaveFile, AVersionOneSaveStillLoads) {
  const ParsedSave parsed = ParseSave(SavedText("version1.sav"));
  ASSERT_TRUE(parsed.record) << parsed.problem;
  const SaveRecord& record = *parsed.record;
  EXPECT_EQ(record.eVars[1], 1);
  EXPECT_EQ(record.sVars[kSysVarDay], 1);
  EXPECT_EQ(record.dayPhase, 4);
  EXPECT_EQ(record.rain, 1);
  EXPECT_TRUE(record.backlog.empty()) << "the history came with version 2";
  EXPECT_EQ(record.lightPreset, 4);
  EXPECT_EQ(record.waterStep, 400);
  EXPECT_EQ(record.phaseElapsedMs, 6384u);
  EXPECT_EQ(record.randomState, 2783040474u);
  EXPECT_EQ(record.entityPulse[2], 97);
  EXPECT_FLOAT_EQ(record.cursorYaw, -19.99998f);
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
      {"newer version", Edited("pelmora-save 2", "pelmora-save 3", true),
       "newer version of the game (save version 3"},
      {"version 0", Edited("pelmora-save 2", "pelmora-save 0", true), "not a Pelmora save"},
      {"not a save", Edited("pelmora-save 2", "hello", true), "not a Pelmora save"},
      {"missing value", Edited("light=3\n", "", true), "missing"},
      {"short variable list", Edited(",-49000\n", "\n", true), "value s is out of range"},
      {"line without =", Edited("rain=1", "rain", true), "not key=value"},
  };
  for (const auto& c : cases) {
    const ParsedSave parsed = ParseSave(c.text);
    EXPECT_FALSE(parsed.record) << c.name;
    EXPECT_NE(parsed.problem.find(c.reason), std::string::npos) << c.name << ": " << parsed.problem;
  }
}

// Every value the game, its scripts or an earlier release can write loads; one
// step beyond, or a float that is not a finite number, makes the save unusable.
TEST(SaveFile, EveryValueIsCheckedAgainstItsRange) {
  const struct {
    const char* from;
    const char* to;
    bool loads;
  } cases[] = {
      {"water_step=123456", "water_step=2147483647", true},
      {"water_step=123456", "water_step=0", true},
      {"water_step=123456", "water_step=-2", false},
      {"water_step=123456", "water_step=2147483648", false},
      {"day_phase=4", "day_phase=0", true},
      {"day_phase=4", "day_phase=5", false},
      {"day_phase=4", "day_phase=-1", false},
      {"phase_step=2", "phase_step=3", true},
      {"phase_step=2", "phase_step=4", false},
      {"phase_elapsed_ms=119999", "phase_elapsed_ms=4294967295", true},
      {"phase_elapsed_ms=119999", "phase_elapsed_ms=-1", false},
      {"light=3", "light=4", true},
      {"light=3", "light=5", false},
      {"smoke=200", "smoke=1000", true},
      {"smoke=200", "smoke=-1", false},
      {"smoke=200", "smoke=99999999", false},
      {"rain=1", "rain=2", false},
      {"rain_stopping=1", "rain_stopping=-1", false},
      {"music_stopped=1", "music_stopped=2", false},
      {"requested_music=4", "requested_music=49", true},
      {"requested_music=4", "requested_music=50", false},
      {"requested_music=4", "requested_music=-1", false},
      {"entity_pulse=0", "entity_pulse=100", true},
      {"entity_pulse=0", "entity_pulse=101", false},
      {"entity_pulse=0", "entity_pulse=-2147483648", false},
      {"entity_pulse=0", "entity_pulse=2147483647", false},
      {"entity_yaw=42.899876", "entity_yaw=nan", false},
      {"entity_yaw=42.899876", "entity_yaw=-inf", false},
      {"entity_yaw=42.899876", "entity_yaw=1e39", false},
      {"entity_yaw=42.899876", "entity_yaw=-3.4e38", true},
      {"cursor_yaw=-3.1415927", "cursor_yaw=inf", false},
      {"cursor_yaw=-3.1415927", "cursor_yaw=NAN", false},
      {"e=-20", "e=-2147483648", true},
      {"s=0", "s=2147483647", true},
      {"random=4294967295", "random=4294967296", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.to));
    const ParsedSave parsed = ParseSave(Edited(c.from, c.to, true));
    EXPECT_EQ(parsed.record.has_value(), c.loads) << parsed.problem;
    if (!c.loads) {
      const std::string key(c.to, std::string_view(c.to).find('='));
      EXPECT_NE(parsed.problem.find("value " + key + " is out of range"), std::string::npos)
          << parsed.problem;
    }
  }
}

}  // namespace
}  // namespace pelmora::testing
