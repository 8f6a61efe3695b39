// A player who clicks what the field shows, reads everything, fishes while it
// has bait in a phase where fish bite, and rests (Hera's rest, the fire's good
// night) when a round of the field has shown nothing new. Prints the play time,
// the longest stretch with nothing new and the fish caught.
// usage: scripted_player DATA_DIR [--days N] [--reel REVERSALS_A_SECOND]
//   --days N  stops after day N (0, the default: plays to the ending)
//   --reel R  reels R reversals a second (default 8, four full strokes)
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "app/game_session.h"
#include "core/game_clock.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "core/variables.h"
#include "data/fish_table.h"
#include "field/day_clock.h"
#include "field_hands.h"
#include "fishing/fishing.h"
#include "platform/audio/memory_audio_mixer.h"
#include "platform/text/cp932_text.h"
#include "scenario/script_state.h"

namespace pelmora::testing {
namespace {

constexpr uint32_t kTickStart = 10000000;
constexpr uint32_t kFrameMs = 16;
constexpr int kHeraPassage = 1;

class ScriptedPlayer : public FieldHands {
 public:
  ScriptedPlayer(ReplayRecorder& recorder, int lastDay) : FieldHands(recorder), lastDay_(lastDay) {}

  void Play();
  void Report() const;

 private:
  bool Done() const { return r_.GameQuit() || (lastDay_ > 0 && g_sVars[kSysVarDay] > lastDay_); }
  void Page() override {
    const std::string page(reinterpret_cast<const char*>(g_scriptWindow),
                           static_cast<size_t>(std::max(g_scriptPos, 0)));
    if (seen_.insert(page).second) SomethingNew();
  }
  // A page not read before, or a fish landed.
  void SomethingNew() {
    const uint32_t now = g_gameClock.tickMs;
    if (now - lastNew_ > longestStretch_) {
      longestStretch_ = now - lastNew_;
      longestEnd_ =
          "day " + std::to_string(g_sVars[kSysVarDay]) + " phase " + std::to_string(g_dayPhase);
    }
    lastNew_ = now;
    ++newPages_;
  }
  int PickLink(const std::vector<std::string>& chosenThisVisit) override;
  void Round();
  void Rest();
  void NoteCatch();

  int lastDay_;
  std::set<std::string> seen_;
  int newPages_ = 0;
  uint32_t start_ = 0, lastNew_ = 0, longestStretch_ = 0;
  std::string longestEnd_;  // where the longest stretch ended
  bool wantRest_ = false;
  int rests_ = 0, waits_ = 0;
  int lastCatchSeen_ = 0;
  int32_t weightBefore_ = 0;
  int64_t reversals_ = 0;
  std::map<int, int> catches_;  // place in the fish table: how many
};

// Rests only when it wants to; casts whenever it is asked; else as the hands
// always choose.
int ScriptedPlayer::PickLink(const std::vector<std::string>& chosenThisVisit) {
  for (int i = 0; i < kLinkSlotCount; ++i) {
    if (!g_linkSlots[i].active) continue;
    const std::string label = g_linkSlots[i].label;
    const bool rest = label == "rest" || label == "tobed";
    if (rest && wantRest_) return i;
    if (label == "cast") return i;
  }
  for (int i = 0; i < kLinkSlotCount; ++i) {
    if (!g_linkSlots[i].active) continue;
    const std::string label = g_linkSlots[i].label;
    if (label == "norest" || label == "stay") return i;
  }
  return FieldHands::PickLink(chosenThisVisit);
}

void ScriptedPlayer::NoteCatch() {
  if (g_sVars[kSysVarCaughtWeight] != weightBefore_ && g_sVars[kSysVarLastCatch] > 0) {
    ++catches_[g_sVars[kSysVarLastCatch] - 1];
    reversals_ += g_fishing.reelCount;
    SomethingNew();
  }
  weightBefore_ = g_sVars[kSysVarCaughtWeight];
}

void ScriptedPlayer::Round() {
  for (const MapEntity* e : EntitiesOfKind(kKindQuestionMark)) {
    if (InField() && !Done()) ClickEntity(*e);
  }
  for (const MapEntity* e : EntitiesOfKind(kKindNightFire)) {
    if (InField() && !Done() && g_dayPhase == kPhaseNight) ClickEntity(*e);
  }
  const std::vector<const MapEntity*> rods = EntitiesOfKind(kKindRod);
  for (int guard = 0; guard < 20 && InField() && !Done() && g_sVars[kSysVarCastsLeft] > 0 &&
                      g_sVars[kSysVarDaylight] == 1 && !rods.empty();
       ++guard) {
    ClickEntity(*rods[static_cast<size_t>(guard) % rods.size()]);
    NoteCatch();
  }
}

void ScriptedPlayer::Rest() {
  const int day = g_sVars[kSysVarDay];
  const int phase = g_phaseStep;
  wantRest_ = true;
  const int passage = g_dayPhase == kPhaseNight ? -1 : kHeraPassage;
  for (const MapEntity& e : g_mapEntities) {
    if (!e.active || !InField()) continue;
    const bool fire = e.kind == kKindNightFire && g_dayPhase == kPhaseNight;
    if (fire || e.passage == passage) {
      ClickEntity(e);
      break;
    }
  }
  wantRest_ = false;
  if (InField()) r_.Frame();  // the field takes the request in its next frame
  if (g_sVars[kSysVarDay] != day || g_phaseStep != phase) {
    ++rests_;
    return;
  }
  // Nothing offered a rest: the clock's own two minutes, a second at a time.
  ++waits_;
  for (int guard = 0; guard < 130 && InField() && g_phaseStep == phase; ++guard) {
    r_.Run("wait 1000");
    r_.Frame();
  }
}

void ScriptedPlayer::Play() {
  r_.Run("until 231");
  r_.Frame();
  start_ = lastNew_ = g_gameClock.tickMs;
  for (int guard = 0; guard < 2000 && !Done(); ++guard) {
    if (!InField()) {
      PlayUntilField();
      continue;
    }
    const int before = newPages_;
    Round();
    if (InField() && !Done() && newPages_ == before) Rest();
  }
  // The ending's own pages close the last stretch.
  const uint32_t now = g_gameClock.tickMs;
  if (r_.GameQuit()) longestStretch_ = std::max(longestStretch_, now - lastNew_);
}

void ScriptedPlayer::Report() const {
  const uint32_t playMs = g_gameClock.tickMs - start_;
  std::cout << "play time " << playMs / 60000 << " min " << playMs / 1000 % 60 << " s to "
            << (r_.GameQuit() ? "the ending" : "day " + std::to_string(lastDay_) + "'s end")
            << "\nlongest stretch with nothing new " << longestStretch_ / 1000 << " s (up to "
            << longestEnd_ << ")\n"
            << "new pages " << newPages_ << ", rests " << rests_ << ", phases waited out " << waits_
            << ", casts " << casts << ", reeling " << reversalsPerSecond << " reversals a second";
  int landed = 0;
  for (const auto& entry : catches_) landed += entry.second;
  if (landed > 0) std::cout << " (" << reversals_ / landed << " a catch)";
  std::cout << '\n';
  for (const auto& [fish, count] : catches_) {
    std::cout << "  caught " << count << " x "
              << platform::Cp932ToUtf8(g_fishTable[fish].name ? g_fishTable[fish].name : "").text
              << '\n';
  }
}

int Run(const std::filesystem::path& data, int lastDay, int reel) {
  int status = 1;
  {
    platform::HeadlessSystem system(kTickStart, [] { return std::make_unique<RecordingDevice>(); });
    platform::MemoryAudioMixer audio;
    const GameSession session({{&system, nullptr, &audio}, data, {}, false});
    headless::Driver driver(system,
                            {std::filesystem::temp_directory_path(), kFrameMs, false, {}, &audio});
    ReplayRecorder recorder(system, driver);
    if (StartUp()) {
      ScriptedPlayer player(recorder, lastDay);
      player.reversalsPerSecond = reel;
      player.Play();
      player.Report();
      ShutDown();
      status = 0;
    }
    for (const auto& [caption, text] : system.Messages()) {
      std::cerr << "message box '" << caption << "': " << text << '\n';
      status = 1;
    }
  }
  SDL_Quit();
  return status;
}

}  // namespace
}  // namespace pelmora::testing

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: scripted_player DATA_DIR [--days N] [--reel REVERSALS_A_SECOND]\n";
    return 2;
  }
  int days = 0, reel = 8;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--days") {
      days = std::atoi(argv[i + 1]);
    } else if (option == "--reel") {
      reel = std::atoi(argv[i + 1]);
    } else {
      std::cerr << "unknown option " << option << '\n';
      return 2;
    }
  }
  return pelmora::testing::Run(argv[1], days, reel);
}
