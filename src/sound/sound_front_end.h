#pragma once

#include <cstdint>

#include "sound/direct_sound.h"
#include "sound/stream_sound_buffer.h"

namespace pelmora {

inline constexpr int kMusicChannelCount = 50;
inline constexpr int kSoundEffectSlotCount = 32;

extern sslib2::CDirectSound g_directSound;
extern sslib2::CStreamSoundBuffer g_musicChannels[kMusicChannelCount];
// The channel the keep-alive keeps playing.
extern int g_requestedMusic;
// The channel last started.
extern int g_currentMusic;
// Set by [stopbgm]; the keep-alive never runs again afterwards.
extern uint8_t g_musicStoppedByScript;

// Start-up: the sound-effect player, then the music device. On failure the
// game runs without that sound path.
void InitMusicSystem();
void InitSoundSystem();

// Loading: `path` is a file name relative to the working directory, written
// with either slash.
bool LoadSoundEffect(int slot, const char* path);
bool LoadMusic(int channel, const char* path);

// Plays sound-effect slot `slot` once; an unloaded slot does nothing.
void PlaySoundEffect(int slot);
// Makes `channel` the requested track and switches to it; a channel outside
// the table changes nothing. A channel without a track is silent.
void PlayBgm(int channel);
// Whether `channel` holds a track, for callers that ignore requests for empty channels.
bool IsMusicLoaded(int channel);
// Stops the current channel and starts `channel` from its beginning.
void SwitchMusic(int channel);
// Stops the music; the keep-alive stays off for the rest of the run.
void StopBgm();
// Restarts the requested channel when it is no longer playing.
void KeepMusicPlaying();
// Publishes the current music channel to the scripts (s.17), every frame.
void PublishMusicState();

// Shut-down.
void StopAllSoundEffects();
void ReleaseMusicSystem();

// Lets an observer (the headless state dump) see every effect that starts.
using SoundEffectObserver = void (*)(int slot);
void SetSoundEffectObserver(SoundEffectObserver observer);

}  // namespace pelmora
