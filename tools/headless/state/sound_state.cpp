/*
 * Reports the music state and the sound effects played since the previous dump. The observer
 * appends each slot it is told of to a list, and WriteSoundState prints that list and empties it,
 * so writing the state also changes it.
 */
#include <vector>

#include "sound/sound_front_end.h"
#include "state/state_dump.h"

namespace pelmora::headless {

namespace {

// Stays above g_observerInstalled: statics in one file are initialised in order, so the list
// exists before the observer is set.
std::vector<int> g_effectsSinceDump;

void RecordEffect(int slot) { g_effectsSinceDump.push_back(slot); }

// Installed before the game starts, so that no effect goes unseen.
const bool g_observerInstalled = (SetSoundEffectObserver(RecordEffect), true);

}  // namespace

void WriteSoundState(JsonWriter& json) {
  json.Key("sound").BeginObject();
  json.Key("currentMusic").Int(g_currentMusic);
  json.Key("requestedMusic").Int(g_requestedMusic);
  json.Key("stoppedByScript").Int(g_musicStoppedByScript);
  json.Key("playing").BeginArray();
  for (int channel = 0; channel < kMusicChannelCount; ++channel) {
    if (g_musicChannels[channel].IsPlaying()) json.Int(channel);
  }
  json.EndArray();
  json.Key("effectsPlayed").BeginArray();
  for (const int slot : g_effectsSinceDump) json.Int(slot);
  json.EndArray();
  json.EndObject();
  g_effectsSinceDump.clear();
}

}  // namespace pelmora::headless
