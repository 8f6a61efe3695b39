// Plays the whole game on the real content in this process and writes the
// replay of what it did: from the loading picture through the field objects of
// the map (clicked where the game's own camera shows them), the passages and
// their links, a cast reeled to a catch, days of sun, rain and night, to the
// ending and its [end]. Prints what it could not do and fails when anything of
// that road is missing. With --skipping, the game is played again as a new game
// in SAVE_DIR, whose read.dat an earlier run wrote, with Ctrl held throughout.
// usage: playthrough_generator DATA_DIR REPLAY_FILE [--skipping SAVE_DIR]
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "app/game_session.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "core/variables.h"
#include "field/day_clock.h"
#include "field/field_records.h"
#include "field_hands.h"
#include "fishing/fishing.h"
#include "platform/audio/memory_audio_mixer.h"
#include "replay_recorder.h"

namespace pelmora::testing {
namespace {

constexpr uint32_t kTickStart = 10000000;  // the driver's defaults, so both runs match
constexpr uint32_t kFrameMs = 16;
constexpr int kDayCounter = 3;  // system variables the field publishes
constexpr int kCaughtWeight = 1;
constexpr int kEndingDay = 11;
// Phase changes on the day clock alone (a day of music each) before the rest is
// hurried with s.5, once rain has been seen.
constexpr int kRealClockChanges = 4;

// What the road has covered so far.
struct Progress {
  std::set<int> passagesClicked;
  int linksChosen = 0;
  int casts = 0;
  bool caught = false;
  bool sawNight = false;
  bool sawRain = false;
  bool reachedEndingDay = false;
  bool ended = false;
};

class Playthrough : public FieldHands {
 public:
  explicit Playthrough(ReplayRecorder& recorder) : FieldHands(recorder) {}

  bool Play();
  Progress Result() const {
    Progress result = progress_;
    result.linksChosen = linksChosen;
    result.casts = casts;
    return result;
  }

 private:
  void Frame() override {
    FieldHands::Frame();
    Note();
  }
  void Note() {
    if (g_dayPhase == 3) progress_.sawNight = true;
    if (g_dayPhase == 4) progress_.sawRain = true;
    if (g_sVars[kDayCounter] >= kEndingDay) progress_.reachedEndingDay = true;
  }
  void Click(const MapEntity& entity) {
    if (ClickEntity(entity)) progress_.passagesClicked.insert(entity.passage);
    Note();
    if (g_sVars[kCaughtWeight] > 0) progress_.caught = true;
  }
  void PassPhase(bool hurry) {
    FieldHands::PassPhase(hurry);
    ++phaseChanges_;
  }

  Progress progress_;
  int phaseChanges_ = 0;
};

bool Playthrough::Play() {
  r_.Comment("from the loading picture to the title, and はじめから into the field");
  if (!r_.Run("until 231") || !r_.Run("key enter")) return false;
  Frame();

  const auto entitiesOfKind = &FieldHands::EntitiesOfKind;
  const auto talkToEveryone = [&] {
    for (const MapEntity* e : entitiesOfKind(kKindQuestionMark)) {
      if (InField()) Click(*e);
    }
  };
  talkToEveryone();

  // Cast from the rods until a fish is caught; the passages may ask for a talk first.
  for (int attempt = 0; attempt < 24 && InField() && !progress_.caught; ++attempt) {
    if (BiteChance[g_dayPhase] == 0) {
      PassPhase(phaseChanges_ >= kRealClockChanges);
      continue;
    }
    const int castsBefore = casts;
    for (const MapEntity* rod : entitiesOfKind(kKindRod)) {
      if (InField() && !progress_.caught) Click(*rod);
    }
    if (casts == castsBefore && InField()) talkToEveryone();
  }

  // The night fires answer only at night.
  for (int guard = 0; guard < 12 && InField() && g_dayPhase != 3; ++guard) {
    PassPhase(phaseChanges_ >= kRealClockChanges);
  }
  for (const MapEntity* fire : entitiesOfKind(kKindNightFire)) {
    if (InField() && g_dayPhase == 3) Click(*fire);
  }

  // The days pass on the day clock until the field starts the ending; each new
  // day has its talk.
  r_.Comment("the days pass");
  int lastDay = g_sVars[kDayCounter];
  for (int guard = 0; guard < 200 && !r_.GameQuit(); ++guard) {
    if (g_frameNo == kSceneField && g_sVars[kDayCounter] != lastDay) {
      lastDay = g_sVars[kDayCounter];
      talkToEveryone();
    } else if (g_frameNo == kSceneField) {
      const bool hurry = phaseChanges_ >= kRealClockChanges && progress_.sawRain;
      PassPhase(hurry);
    } else {
      PlayUntilField();
    }
  }
  progress_.ended = r_.GameQuit();
  return true;
}

int Generate(const std::filesystem::path& data, const std::filesystem::path& replayPath,
             const std::filesystem::path& skippingSaves) {
  const std::filesystem::path out = std::filesystem::temp_directory_path();
  bool ok = false;
  Progress progress;
  std::string replay;
  std::vector<platform::HeadlessSystem::Message> messages;
  {
    platform::HeadlessSystem system(kTickStart, [] { return std::make_unique<RecordingDevice>(); });
    platform::MemoryAudioMixer audio;
    // The game starts on its title, and so does the replay (played with --title).
    const bool skipping = !skippingSaves.empty();
    const GameSession session(
        {{&system, nullptr, &audio}, data, {skippingSaves, skippingSaves, skipping}, false, true});
    headless::Driver driver(system, {out, kFrameMs, false, {}, &audio});
    ReplayRecorder recorder(system, driver);
    if (skipping) recorder.Run("hold ctrl");
    if (StartUp()) {
      Playthrough playthrough(recorder);
      ok = playthrough.Play();
      progress = playthrough.Result();
      ShutDown();
    }
    // After the ending nothing may run: the replay checks that the game quit by itself.
    recorder.Comment("the game has ended by now; a dump here means it did not");
    recorder.Run("frames 60");
    recorder.Run("state still_running.json");
    replay = recorder.Text();
    messages = system.Messages();
  }
  SDL_Quit();

  std::ofstream(replayPath) << replay;
  std::vector<std::string> missing;
  if (!ok) missing.emplace_back("the field was never reached");
  if (progress.passagesClicked.size() < 2) missing.emplace_back("field objects clicked");
  if (progress.linksChosen == 0) missing.emplace_back("a link chosen");
  if (progress.casts == 0) missing.emplace_back("a cast");
  if (!progress.caught) missing.emplace_back("a catch");
  if (!progress.sawNight) missing.emplace_back("a night");
  if (!progress.sawRain) missing.emplace_back("rain");
  if (!progress.reachedEndingDay) missing.emplace_back("day 11");
  if (!progress.ended) missing.emplace_back("the game ending by itself");
  for (const auto& [caption, text] : messages) {
    missing.push_back("no message box, but got '" + caption + "': " + text);
  }
  std::cout << "passages clicked " << progress.passagesClicked.size() << ", links chosen "
            << progress.linksChosen << ", casts " << progress.casts << ", replay "
            << std::count(replay.begin(), replay.end(), '\n') << " lines\n";
  for (const auto& item : missing) std::cerr << "missing from the playthrough: " << item << '\n';
  return missing.empty() ? 0 : 1;
}

}  // namespace
}  // namespace pelmora::testing

int main(int argc, char** argv) {
  const bool skipping = argc == 5 && std::string(argv[3]) == "--skipping";
  if (argc != 3 && !skipping) {
    std::cerr << "usage: playthrough_generator DATA_DIR REPLAY_FILE [--skipping SAVE_DIR]\n";
    return 2;
  }
  const std::filesystem::path replay = std::filesystem::absolute(argv[2]);
  return pelmora::testing::Generate(argv[1], replay,
                                    skipping ? std::filesystem::absolute(argv[4]) : "");
}
