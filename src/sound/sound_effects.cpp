/*
 * Loads short wave files into numbered slots and plays them through the platform's mixer.
 * InitMusicSystem must come first, as it sets the mixer and the folder that loading depends on;
 * until then loading fails and playing does nothing. At shut-down StopAllSoundEffects belongs
 * before ReleaseMusicSystem, which drops the mixer pointer needed to silence the voices.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/audio_mixer.h"
#include "core/data_folder.h"
#include "core/messages.h"
#include "core/regular_file.h"
#include "core/services.h"
#include "sound/sound_front_end.h"
#include "sound/wave_file.h"

namespace pelmora {

namespace {

// The effect player (the mixer's voices); none until start-up succeeds.
platform::AudioMixer* g_pPerformance;
// Where effect files are looked up: the data folder at start-up.
std::filesystem::path g_loaderDirectory;
std::shared_ptr<const platform::EffectSound> g_soundEffects[kSoundEffectSlotCount];
SoundEffectObserver g_effectObserver;

// Sound effects are short; anything this large is not one of ours.
constexpr std::uintmax_t kMaxEffectFileBytes = 64u << 20;

void ShowError(const char* text) { ShowMessage("ERROR", text); }

bool IsSlot(int slot) { return slot >= 0 && slot < kSoundEffectSlotCount; }

}  // namespace

// A failure after the first check leaves the mixer set but g_loaderDirectory empty, and
// LoadSoundEffect then refuses every file.
void InitMusicSystem() {
  g_pPerformance = platform::g_services.audio;
  if (g_pPerformance == nullptr) {
    ShowError("DirectMusicPerformance8オブジェクトの作成に失敗");
    return;
  }
  // The master volume stays at full level.
  if (!g_pPerformance->SetEffectVolume(platform::kVolumeMax)) {
    ShowError("マスター・ボリュームの取得に失敗");
    return;
  }
  std::error_code error;
  const std::filesystem::path& directory = DataFolder();
  if (!std::filesystem::is_directory(directory, error)) {
    ShowError("ローダーの検索パス設定に失敗");
    return;
  }
  g_loaderDirectory = directory;
}

// The slot is assigned last, so a failed load keeps the sound it already held. `path` is taken
// relative to the data folder: ".\\Sound\\click.wav" is read as "./Sound/click.wav" below it.
bool LoadSoundEffect(int slot, const char* path) {
  if (!IsSlot(slot) || g_pPerformance == nullptr || g_loaderDirectory.empty()) return false;
  const auto bytes =
      ReadRegularFile((g_loaderDirectory / NativePath(path)).c_str(), kMaxEffectFileBytes);
  // A file that cannot be read and one that does not parse both end as an empty `wave` and share
  // one message.
  const auto wave = bytes ? ParseWaveFile(*bytes) : std::nullopt;
  if (!wave) {
    ShowError("MIDIファイルのロードに失敗");
    return false;
  }
  auto sound = g_pPerformance->CreateEffectSound(wave->format, std::move(wave->pcm));
  if (sound == nullptr) {
    ShowError("セグメントのバンドダウンロードに失敗");
    return false;
  }
  g_soundEffects[slot] = std::move(sound);
  return true;
}

void PlaySoundEffect(int slot) {
  if (g_pPerformance == nullptr || !IsSlot(slot) || g_soundEffects[slot] == nullptr) return;
  g_pPerformance->PlayEffect(g_soundEffects[slot]);
  // Told after the slot checks, so requests for empty slots are not reported.
  if (g_effectObserver != nullptr) g_effectObserver(slot);
}

void StopAllSoundEffects() {
  if (g_pPerformance != nullptr) g_pPerformance->StopAllEffects();
  for (auto& sound : g_soundEffects) sound.reset();
}

void ReleaseMusicSystem() {
  g_loaderDirectory.clear();
  g_pPerformance = nullptr;
}

void SetSoundEffectObserver(SoundEffectObserver observer) { g_effectObserver = observer; }

}  // namespace pelmora
