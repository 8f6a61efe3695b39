// Plays the whole game on the real content in this process and writes the
// replay of what it did: from the loading picture through the field objects of
// the map (clicked where the game's own camera shows them), the passages and
// their links, a cast reeled to a catch, days of sun, rain and night, to the
// ending and its [end]. Prints what it could not do and fails when anything of
// that road is missing.
// usage: playthrough_generator DATA_DIR REPLAY_FILE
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
#include "app/input.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "core/variables.h"
#include "field/day_clock.h"
#include "field/field_records.h"
#include "fishing/fishing.h"
#include "platform/audio/memory_audio_mixer.h"
#include "render/world_objects.h"
#include "replay_recorder.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_state.h"
#include "support/drawn_on_screen.h"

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

class Playthrough {
 public:
  Playthrough(ReplayRecorder& recorder) : r_(recorder) {}

  bool Play();
  const Progress& Result() const { return progress_; }

 private:
  bool InField() const { return !r_.GameQuit() && g_frameNo == kSceneField; }
  void Note() {
    if (g_dayPhase == 3) progress_.sawNight = true;
    if (g_dayPhase == 4) progress_.sawRain = true;
    if (g_sVars[kDayCounter] >= kEndingDay) progress_.reachedEndingDay = true;
  }
  void FrameAndNote() {
    r_.Frame();
    Note();
  }
  bool ClickEntity(const MapEntity& entity);
  void PlayUntilField();
  void ReadScenario();
  void ChooseLink(std::vector<std::string>& chosenThisVisit);
  bool HoverOnly(int slot, int x, int y);
  void Fish();
  void PassPhase(bool hurry);

  ReplayRecorder& r_;
  Progress progress_;
  int phaseChanges_ = 0;
};

bool Playthrough::ClickEntity(const MapEntity& entity) {
  // The middle of the object as the game's camera shows it, where a player aims.
  const testing::ScreenPoint middle = testing::DrawnOnScreen(entity).middle;
  const int x = static_cast<int>(middle.x + 0.5f);
  const int y = static_cast<int>(middle.y + 0.5f);
  r_.Comment("field object of kind " + std::to_string(entity.kind) + " at (" +
             std::to_string(entity.position.x) + ", " + std::to_string(entity.position.z) + ")");
  r_.Run("move " + std::to_string(x) + " " + std::to_string(y));
  // The pick of one frame is used by the next frame's click.
  FrameAndNote();
  FrameAndNote();
  r_.Run("click");
  Note();
  if (g_frameNo != kSceneScenario) return false;
  progress_.passagesClicked.insert(entity.passage);
  PlayUntilField();
  if (g_sVars[kCaughtWeight] > 0) progress_.caught = true;
  return true;
}

void Playthrough::PlayUntilField() {
  for (int guard = 0; guard < 100 && !r_.GameQuit() && g_frameNo != kSceneField; ++guard) {
    if (g_frameNo == kSceneScenario) ReadScenario();
    if (!r_.GameQuit() && g_frameNo == kSceneFishing) Fish();
  }
}

bool Playthrough::HoverOnly(int slot, int x, int y) {
  r_.Run("move " + std::to_string(x) + " " + std::to_string(y));
  FrameAndNote();
  for (int i = 0; i < kLinkSlotCount; ++i) {
    if (g_linkSlots[i].active && (g_linkSlots[i].hover != 0) != (i == slot)) return false;
  }
  return g_linkSlots[slot].hover != 0;
}

// Takes the link least chosen in this visit of the passage (the first on a tie),
// so that a menu that comes back is left through each of its choices in turn.
void Playthrough::ChooseLink(std::vector<std::string>& chosenThisVisit) {
  int best = -1;
  long bestCount = 0;
  for (int i = 0; i < kLinkSlotCount; ++i) {
    if (!g_linkSlots[i].active) continue;
    const long count = std::count(chosenThisVisit.begin(), chosenThisVisit.end(),
                                  std::string(g_linkSlots[i].label));
    if (best < 0 || count < bestCount) best = i, bestCount = count;
  }
  if (best < 0) {
    FrameAndNote();
    return;
  }
  const ScreenQuad& quad = g_linkSlots[best].quad;
  const int left = static_cast<int>(quad.corner[0].x), top = static_cast<int>(quad.corner[0].y);
  const int right = static_cast<int>(quad.corner[2].x), bottom = static_cast<int>(quad.corner[2].y);
  const int cx = (left + right) / 2, cy = (top + bottom) / 2;
  // The link's middle, else a point below it for a hit test on the whole cursor picture.
  const int candidates[][2] = {{cx, cy}, {cx, bottom + 40}, {cx, bottom + 20}, {left + 4, cy}};
  for (const auto& c : candidates) {
    if (HoverOnly(best, c[0], c[1])) {
      r_.Comment("link to " + std::string(g_linkSlots[best].label));
      chosenThisVisit.emplace_back(g_linkSlots[best].label);
      r_.Run("click");
      ++progress_.linksChosen;
      return;
    }
  }
  std::cerr << "no pointer position chooses the link to " << g_linkSlots[best].label << '\n';
  r_.Run("click");
}

void Playthrough::ReadScenario() {
  std::vector<std::string> chosen;
  for (int guard = 0; guard < 20000 && !r_.GameQuit() && g_frameNo == kSceneScenario; ++guard) {
    if (g_scriptStopped == 1) {
      ChooseLink(chosen);
    } else if (g_scriptRunning == 0) {
      r_.Run("click");  // the page waits for a press
    } else {
      FrameAndNote();
    }
  }
}

void Playthrough::Fish() {
  ++progress_.casts;
  r_.Comment("cast " + std::to_string(progress_.casts));
  bool up = true;
  for (int guard = 0; guard < 20000 && !r_.GameQuit() && g_frameNo == kSceneFishing; ++guard) {
    if (g_fishing.subState == 1) {
      // Reeling: the pointer goes up and down as fast as frames allow.
      r_.Run(up ? "move 512 200" : "move 512 600");
      up = !up;
    }
    FrameAndNote();
  }
}

void Playthrough::PassPhase(bool hurry) {
  const int day = g_sVars[kDayCounter];
  const int phase = g_dayPhase;
  r_.Run(hurry ? "set s.5 1" : "wait 120001");
  FrameAndNote();
  ++phaseChanges_;
  r_.Comment("day " + std::to_string(g_sVars[kDayCounter]) + " phase " +
             std::to_string(g_dayPhase) + " (was day " + std::to_string(day) + " phase " +
             std::to_string(phase) + ")");
}

bool Playthrough::Play() {
  r_.Comment("from the loading picture to the field");
  if (!r_.Run("until 231")) return false;
  FrameAndNote();

  const auto entitiesOfKind = [](int kind) {
    std::vector<const MapEntity*> found;
    for (const MapEntity& e : g_mapEntities) {
      if (e.active && e.kind == kind) found.push_back(&e);
    }
    return found;
  };
  const auto talkToEveryone = [&] {
    for (const MapEntity* e : entitiesOfKind(kKindQuestionMark)) {
      if (InField()) ClickEntity(*e);
    }
  };
  talkToEveryone();

  // Cast from the rods until a fish is caught; the passages may ask for a talk first.
  for (int attempt = 0; attempt < 24 && InField() && !progress_.caught; ++attempt) {
    if (BiteChance[g_dayPhase] == 0) {
      PassPhase(phaseChanges_ >= kRealClockChanges);
      continue;
    }
    const int castsBefore = progress_.casts;
    for (const MapEntity* rod : entitiesOfKind(kKindRod)) {
      if (InField() && !progress_.caught) ClickEntity(*rod);
    }
    if (progress_.casts == castsBefore && InField()) talkToEveryone();
  }

  // The night fires answer only at night.
  for (int guard = 0; guard < 12 && InField() && g_dayPhase != 3; ++guard) {
    PassPhase(phaseChanges_ >= kRealClockChanges);
  }
  for (const MapEntity* fire : entitiesOfKind(kKindNightFire)) {
    if (InField() && g_dayPhase == 3) ClickEntity(*fire);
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

int Generate(const std::filesystem::path& data, const std::filesystem::path& replayPath) {
  const std::filesystem::path out = std::filesystem::temp_directory_path();
  bool ok = false;
  Progress progress;
  std::string replay;
  std::vector<platform::HeadlessSystem::Message> messages;
  {
    platform::HeadlessSystem system(kTickStart, [] { return std::make_unique<RecordingDevice>(); });
    platform::MemoryAudioMixer audio;
    const GameSession session({{&system, nullptr, &audio}, data, {}, false});
    headless::Driver driver(system, {out, kFrameMs, false, {}, &audio});
    ReplayRecorder recorder(system, driver);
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
  if (argc != 3) {
    std::cerr << "usage: playthrough_generator DATA_DIR REPLAY_FILE\n";
    return 2;
  }
  const std::filesystem::path replay = std::filesystem::absolute(argv[2]);
  return pelmora::testing::Generate(argv[1], replay);
}
