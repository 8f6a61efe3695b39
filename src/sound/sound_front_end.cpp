/*
 * Holds the music channels and tracks which one was asked for and which was last started. PlayBgm
 * sets both, while SwitchMusic changes just the current one; KeepMusicPlaying looks at the
 * requested one. InitSoundSystem has to run before LoadMusic, which creates its buffers on
 * g_directSound.
 */
#include "sound/sound_front_end.h"

#include <memory>

#include "core/data_folder.h"
#include "core/messages.h"
#include "core/services.h"
#include "core/variables.h"
#include "sound/ogg_file_reader.h"

namespace pelmora {

sslib2::CDirectSound g_directSound;
sslib2::CStreamSoundBuffer g_musicChannels[kMusicChannelCount];
int g_requestedMusic;
int g_currentMusic;
uint8_t g_musicStoppedByScript;

namespace {

bool IsChannel(int channel) { return channel >= 0 && channel < kMusicChannelCount; }

}  // namespace

void InitSoundSystem() {
  if (!g_directSound.Initialize(platform::g_services.audio)) {
    ShowMessage("", "DirectSoundの初期化に失敗");
  }
}

bool LoadMusic(int channel, const char* path) {
  if (!IsChannel(channel)) return false;
  auto reader = std::make_shared<sslib2::COggFileReader>();
  if (!reader->Open(DataFilePath(path))) {
    ShowMessage("", "OGGファイルの参照に失敗");
    return false;
  }
  if (!g_musicChannels[channel].Create(g_directSound, std::move(reader))) {
    ShowMessage("", "SoundBufferの生成に失敗");
    return false;
  }
  return true;
}

void SwitchMusic(int channel) {
  if (!IsChannel(channel)) return;
  if (IsChannel(g_currentMusic)) g_musicChannels[g_currentMusic].Stop();
  g_currentMusic = channel;
  // Written at once, so a script reading the variable before the next PublishMusicState sees the
  // new channel.
  g_sVars[kSysVarCurrentMusic] = channel;
  g_musicChannels[channel].Play();
}

bool IsMusicLoaded(int channel) {
  return IsChannel(channel) && g_musicChannels[channel].IsCreated();
}

void PlayBgm(int channel) {
  if (!IsChannel(channel)) return;
  g_requestedMusic = channel;
  SwitchMusic(channel);
}

// g_currentMusic is kept, so the script variable goes on naming the channel last started.
void StopBgm() {
  g_musicStoppedByScript = 1;
  if (IsChannel(g_currentMusic)) g_musicChannels[g_currentMusic].Stop();
}

// Does not test g_musicStoppedByScript; the caller must, or the music starts again after StopBgm.
void KeepMusicPlaying() {
  if (!IsChannel(g_requestedMusic)) return;
  sslib2::CStreamSoundBuffer& channel = g_musicChannels[g_requestedMusic];
  if (!channel.IsPlaying()) channel.Play();
}

void PublishMusicState() { g_sVars[kSysVarCurrentMusic] = g_currentMusic; }

}  // namespace pelmora
