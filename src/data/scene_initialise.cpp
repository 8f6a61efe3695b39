/*
 * Loads the music and sound effects under fixed numbers, starts music 1 and hands over to the
 * field scene through g_frameNo.
 */
#include "data/scene_initialise.h"

#include "app/scene_numbers.h"
#include "sound/sound_front_end.h"

namespace pelmora {

void SceneInitialise() {
  // Numbers 0 to 4 must follow DayPhase, because the day clock passes the phase itself to PlayBgm.
  LoadMusic(0, ".\\Sound\\morning.ogg");
  LoadMusic(1, ".\\Sound\\daytime.ogg");
  LoadMusic(2, ".\\Sound\\evening.ogg");
  LoadMusic(3, ".\\Sound\\night.ogg");
  LoadMusic(4, ".\\Sound\\rain.ogg");
  LoadMusic(5, ".\\Sound\\fight.ogg");
  LoadMusic(6, ".\\Sound\\ending.ogg");
  PlayBgm(1);
  LoadSoundEffect(0, ".\\Sound\\click.wav");
  LoadSoundEffect(1, ".\\Sound\\talk.wav");
  LoadSoundEffect(2, ".\\Sound\\shake.wav");
  LoadSoundEffect(3, ".\\Sound\\endS.wav");
  LoadSoundEffect(4, ".\\Sound\\bad.wav");
  LoadSoundEffect(5, ".\\Sound\\good.wav");
  LoadSoundEffect(6, ".\\Sound\\better.wav");
  LoadSoundEffect(7, ".\\Sound\\get.wav");
  g_frameNo = kSceneField;
}

}  // namespace pelmora
