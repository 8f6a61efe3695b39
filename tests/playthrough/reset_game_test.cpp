// A game that has been played and then reset dumps the same state as one that
// has just started, so a global left out of its subsystem's reset shows here.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/app_reset.h"
#include "app/game_main.h"
#include "app/game_session.h"
#include "driver.h"
#include "platform/audio/memory_audio_mixer.h"
#include "platform/headless/headless_system.h"
#include "state/state_dump.h"
#include "support/recording_device.h"

namespace pelmora {
namespace {

// One key a line, so that a difference shows as a short diff.
std::string Dump() {
  std::string dump = headless::StateDump({});
  std::string lines;
  for (const char c : dump) {
    lines += c;
    if (c == ',') lines += '\n';
  }
  return lines;
}

TEST(ResetGameTest, APlayedGameResetDumpsTheStateOfAFreshOne) {
  platform::HeadlessSystem system(10000000,
                                  [] { return std::make_unique<testing::RecordingDevice>(); });
  platform::MemoryAudioMixer audio;
  const GameSession session({{&system, nullptr, &audio}, PELMORA_GAME_DATA, {}, false});
  const std::string fresh = Dump();

  headless::Driver driver(system, {::testing::TempDir(), 16, false, {}, &audio});
  ASSERT_TRUE(StartUp());
  // The field with its map, clock and music; a talk with its pictures, links and
  // variables; a cast into the fishing game; a phase change.
  std::istringstream replay(
      "until 231\n"
      "frames 30\n"
      "passage 1\n"
      "frames 120\n"
      "click\nframes 60\nclick\nframes 60\n"
      "passage 3\n"
      "frames 240\n"
      "click\nframes 120\n"
      "set s.6 0\n"
      "wait 130000\n"
      "frames 120\n");
  EXPECT_TRUE(driver.Play(replay));
  ShutDown();
  // Also takes the effects heard so far off the record.
  ASSERT_NE(Dump(), fresh) << "the replay left the game as it started";

  ResetGame();
  EXPECT_EQ(Dump(), fresh);
}

}  // namespace
}  // namespace pelmora
