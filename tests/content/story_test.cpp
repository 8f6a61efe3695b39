// The game's own scripts played through the real scenario engine, as a player
// who clicks at every wait: what they say and do must fit the day, the phase and
// the night.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "archive_content_fixture.h"
#include "core/game_clock.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "core/variables.h"
#include "data/text_tables.h"
#include "field/day_clock.h"
#include "platform/audio/memory_audio_mixer.h"
#include "platform/text/cp932_text.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_engine.h"
#include "scenario/script_state.h"
#include "sound/sound_files.h"
#include "sound/sound_front_end.h"

namespace pelmora::testing {
namespace {

constexpr int kHera = 1, kRod = 3, kFire = 5, kEmptyCast = kNoBitePassage, kCommon = 8;
// Published phase levels.
constexpr int kMorning = 80, kDaytime = 90, kEvening = 50, kNight = 10, kRain = 5;

std::string Utf8(std::string_view cp932) { return platform::Cp932ToUtf8(cp932).text; }

class StoryTest : public ArchiveContentTest {
 protected:
  void SetUp() override {
    ArchiveContentTest::SetUp();
    LoadScenarioFiles();
    ASSERT_NE(g_scenarioText[kFire][0], '\0');
  }

  // A player who has met Hera and heard the opening, on this day and phase.
  static void At(int day, int phaseLevel) {
    std::fill(std::begin(g_eVars), std::end(g_eVars), 0);
    g_eVars[1] = 1;
    g_eVars[10] = 1;  // shown how to fish
    g_eVars[15] = 1;  // heard the opening
    g_eVars[11] = g_eVars[12] = g_eVars[13] = g_eVars[14] = day - 1;
    g_sVars[2] = 0;
    g_sVars[3] = day;
    g_sVars[4] = phaseLevel;
    g_sVars[6] = phaseLevel == kNight || phaseLevel == kRain ? 0 : 1;
  }

  static std::string Page() {
    std::string page(reinterpret_cast<const char*>(g_scriptWindow),
                     static_cast<size_t>(g_scriptPos));
    std::erase(page, '\0');
    return Utf8(page) + "\n";
  }

  // Plays a passage, clicking at every wait and choosing link `choice` (from 0)
  // wherever links are offered, until it leaves the scenario scene; returns
  // every page as it stood at each wait, in UTF-8, and counts the clicks.
  static std::string Play(int file, std::string_view label = {}, int choice = 0) {
    g_frameNo = kSceneScenario;
    StartScenarioPassageAt(file, label);
    g_scriptRunning = 1;
    g_scriptStopped = 0;
    g_linksPending = 0;
    clicks_ = 0;
    std::string shown;
    for (int step = 0; step < 20000 && g_frameNo == kSceneScenario; ++step) {
      StepScript();
      if (g_scriptRunning == 0) {
        shown += Page();
        g_scriptRunning = 1;
        ++clicks_;
      } else if (g_scriptStopped != 0 && g_linkSlots[choice].active != 0) {
        shown += Page();
        FindLabel(g_linkSlots[choice].label);
        ClearLinks();
        ++clicks_;
      }
    }
    EXPECT_NE(g_frameNo, kSceneScenario) << "the passage did not end\n" << shown;
    return shown;
  }

  static inline int clicks_ = 0;

  static bool Says(const std::string& shown, const char* words) {
    return shown.find(words) != std::string::npos;
  }
};

TEST_F(StoryTest, EveryNightAtTheFireIsAConversationOfItsOwn) {
  std::set<std::string> heardBefore;
  for (int night = 1; night <= 10; ++night) {
    At(night, kNight);
    const std::string shown = Play(kFire);
    std::set<std::string> lines;
    std::istringstream in(shown);
    for (std::string line; std::getline(in, line);) {
      if (line.find("「") != std::string::npos) lines.insert(line);
    }
    EXPECT_GE(lines.size(), 4u) << "night " << night << "\n" << shown;
    for (const std::string& line : lines) {
      EXPECT_FALSE(heardBefore.count(line)) << "night " << night << " repeats " << line;
    }
    heardBefore.insert(lines.begin(), lines.end());
    // Kei's work in the town is news on day 8.
    if (night < 8) {
      EXPECT_FALSE(Says(shown, "秋")) << "night " << night << "\n" << shown;
    }
  }
}

TEST_F(StoryTest, HeraHandsOutBaitOnlyWhenItCanBeUsedAndTalksToThePhase) {
  struct Case {
    int phaseLevel;
    int baitGiven;
    bool urgesFishing;
  };
  const Case cases[] = {
      {kMorning, 5, true}, {kDaytime, 5, true}, {kEvening, 5, true},
      {kRain, 5, false},   {kNight, 0, false},
  };
  for (const Case& c : cases) {
    At(10, c.phaseLevel);
    const std::string shown = Play(kHera);
    EXPECT_EQ(g_sVars[2], c.baitGiven) << "phase level " << c.phaseLevel << "\n" << shown;
    EXPECT_EQ(Says(shown, "思いっきり釣ってきて！"), c.urgesFishing)
        << "phase level " << c.phaseLevel << "\n"
        << shown;
  }
}

TEST_F(StoryTest, EmptyBaitBoxSendsThePlayerToHeraOnlyWhileSheHasTodaysBait) {
  struct Case {
    int phaseLevel;
    int baitDay;  // the day whose bait Hera has handed out
    bool hint;
  };
  const Case cases[] = {
      {kMorning, 4, true},  {kRain, 4, true},   {kNight, 4, false},
      {kMorning, 5, false}, {kNight, 5, false},
  };
  for (const Case& c : cases) {
    At(5, c.phaseLevel);
    g_eVars[11] = c.baitDay;
    const std::string shown = Play(kRod);
    EXPECT_EQ(Says(shown, "ヘラに会えば"), c.hint)
        << "phase level " << c.phaseLevel << ", bait of day " << c.baitDay << "\n"
        << shown;
  }
}

TEST_F(StoryTest, AnEmptyCastInTheRainSpeaksOfTheRain) {
  At(3, kRain);
  const std::string shown = Play(kEmptyCast);
  EXPECT_FALSE(Says(shown, "波紋ひとつ広がらない")) << shown;
  EXPECT_TRUE(Says(shown, "雨")) << shown;
}

// A stay played phase by phase with the story's flags kept from one to the
// next: in every phase of every day something the player clicks shows a page
// that no earlier day showed (a rainy phase too). The player stays up and
// rests no more than the clock does.
TEST_F(StoryTest, EveryPhaseOfEveryDayShowsSomethingNoEarlierDayShowed) {
  constexpr int kKei = 2, kShore = 9;
  const int days[][4] = {{kMorning, kDaytime, kEvening, kNight},
                         {kRain, kDaytime, kEvening, kNight},
                         {kMorning, kRain, kEvening, kNight},
                         {kMorning, kDaytime, kRain, kNight}};
  for (const auto& phases : days) {
    At(1, kMorning);
    std::fill(std::begin(g_eVars) + 11, std::begin(g_eVars) + 22, 0);
    g_eVars[16] = 1;  // the rod has been described
    std::set<std::string> earlierDays;
    for (int day = 1; day <= 10; ++day) {
      std::set<std::string> today;
      for (const int phaseLevel : phases) {
        g_sVars[3] = day;
        g_sVars[4] = phaseLevel;
        g_sVars[6] = phaseLevel == kNight || phaseLevel == kRain ? 0 : 1;
        std::vector<int> passages = {kHera, kKei, kShore};
        if (phaseLevel == kNight) passages.push_back(kFire);
        std::string shown;
        bool somethingNew = false;
        for (const int passage : passages) {
          const std::string pages = Play(passage, {}, 1);
          shown += pages;
          std::istringstream in(pages);
          for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            somethingNew = somethingNew || earlierDays.count(line) == 0;
            today.insert(line);
          }
        }
        EXPECT_TRUE(somethingNew) << "day " << day << ", phase level " << phaseLevel << "\n"
                                  << shown;
      }
      earlierDays.insert(today.begin(), today.end());
    }
  }
}

// The rod stands in for the fishing scene: a cast is seen, not played.
int g_castsSeen = 0;
void SeeCast() {
  ++g_castsSeen;
  g_frameNo = kSceneFishing;
}

class RodTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    g_castsSeen = 0;
    SetRodcastHandler(SeeCast);
  }
  void TearDown() override {
    SetRodcastHandler(nullptr);
    StoryTest::TearDown();
  }
};

// The click on the rod in the field is the first; the choice to cast the second.
TEST_F(RodTest, TheSecondCastReachesTheReelingInTwoClicks) {
  At(2, kMorning);
  g_sVars[2] = 5;
  const std::string first = Play(kRod);
  EXPECT_EQ(g_castsSeen, 1) << first;
  EXPECT_GT(clicks_, 1) << "the first cast describes the rod\n" << first;
  const std::string second = Play(kRod);
  EXPECT_EQ(g_castsSeen, 2) << second;
  EXPECT_EQ(1 + clicks_, 2) << second;
  EXPECT_TRUE(Says(second, "竿を投げる？")) << second;
  EXPECT_FALSE(Says(second, "岸辺に")) << second;
}

TEST_F(RodTest, ACastAtNightOrInTheRainTakesNoBait) {
  for (const int phaseLevel : {kNight, kRain}) {
    At(4, phaseLevel);
    g_sVars[2] = 3;
    const std::string shown = Play(kRod);
    EXPECT_EQ(g_castsSeen, 0) << "phase level " << phaseLevel << "\n" << shown;
    EXPECT_EQ(g_sVars[2], 3) << "phase level " << phaseLevel;
    EXPECT_TRUE(Says(shown, "食いそうにない")) << shown;
  }
}

// Good night at the fire asks for a phase change, and the night's change is
// the next morning of the next day (or a rainy one: every change rolls for rain).
TEST_F(StoryTest, TheFiresGoodNightMovesToTheNextMorning) {
  for (int night = 1; night <= 9; ++night) {
    for (const bool again : {false, true}) {
      At(night, kNight);
      if (again) g_eVars[14] = night;  // the night's talk already heard
      const std::string shown = Play(kFire);
      EXPECT_TRUE(Says(shown, "おやすみ")) << shown;
      ASSERT_NE(g_sVars[5], 0) << "night " << night << "\n" << shown;
      g_frameNo = kSceneField;
      g_dayPhase = 3;
      g_phaseStep = 3;
      g_lastPhaseChange = g_gameClock.tickMs;
      DayClockTick();
      EXPECT_EQ(g_sVars[3], night + 1);
      EXPECT_EQ(g_phaseStep, 0);
      EXPECT_TRUE(g_dayPhase == 0 || g_dayPhase == 4) << g_dayPhase;
      EXPECT_EQ(g_sVars[5], 0);
    }
  }
}

// Staying up leaves the night as it is.
TEST_F(StoryTest, StayingByTheFireKeepsTheNight) {
  At(5, kNight);
  Play(kFire, {}, 1);
  EXPECT_EQ(g_sVars[5], 0);
}

TEST_F(StoryTest, HeraOffersARestWhenMetAgainAndTheRestMovesThePhaseOn) {
  for (const int phaseLevel : {kMorning, kDaytime, kEvening, kRain}) {
    At(6, phaseLevel);
    g_eVars[11] = g_eVars[12] = 6;  // today's talk and bait already had
    g_sVars[2] = 2;
    const std::string shown = Play(kHera);
    EXPECT_TRUE(Says(shown, "ひと休みする？")) << shown;
    EXPECT_NE(g_sVars[5], 0) << "phase level " << phaseLevel << "\n" << shown;
  }
}

// With the game's tracks loaded, as a player hears them.
class StoryMusicTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    InitMusicSystem();
    InitSoundSystem();
    for (int channel = 0; channel < static_cast<int>(std::size(kMusicFiles)); ++channel) {
      ASSERT_TRUE(LoadMusic(channel, kMusicFiles[channel]));
    }
  }
  platform::AudioMixer* Audio() override { return &mixer_; }
  platform::MemoryAudioMixer mixer_;
};

// Returning to the field after a passage keeps the phase's track going where it
// is; only a passage that played another track starts the phase's again.
TEST_F(StoryMusicTest, BackToTheFieldStartsThePhaseTrackOnlyWhenAnotherIsOn) {
  struct Case {
    int phaseLevel;
    int playing;
    int expectedStart;  // -1: nothing started
  };
  const Case cases[] = {
      {kMorning, 0, -1}, {kDaytime, 1, -1}, {kEvening, 2, -1}, {kNight, 3, -1},
      {kRain, 4, -1},    {kNight, 5, 3},    {kMorning, 4, 0},  {kRain, 2, 4},
  };
  for (const Case& c : cases) {
    At(4, c.phaseLevel);
    SwitchMusic(c.playing);
    g_requestedMusic = -1;
    Play(kCommon, "back");
    EXPECT_EQ(g_requestedMusic, c.expectedStart)
        << "phase level " << c.phaseLevel << " with track " << c.playing;
  }
}

}  // namespace
}  // namespace pelmora::testing
