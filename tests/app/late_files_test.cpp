/*
 * Follows sound files that arrive after the game has started. ExpectLateFiles names them and
 * LateFileSettled reports each one as finished, whether or not it is there. What a report does
 * depends on MarkSoundsRegistered: before it the file is only taken off the list, after it the
 * file is loaded at once.
 */
#include "app/late_files.h"

#include <gtest/gtest.h>

#include "platform/audio/memory_audio_mixer.h"
#include "sound/sound_files.h"
#include "sound/sound_front_end.h"
#include "sound_test_support.h"
#include "support/game_fixture.h"

namespace pelmora::testing {
namespace {

constexpr int kFightChannel = 5;
constexpr const char* kOpenFailure = "OGGファイルの参照に失敗";

// The page's background download: the fight music and the rain come late.
class LateFilesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartSound();
    ExpectLateFiles({"Sound/fight.ogg", "Sound/rain.ogg"});
  }
  platform::AudioMixer* Audio() override { return &mixer_; }
  // Puts half a second of a 440 Hz tone where the download would have left the file.
  void Arrive(const char* name) {
    std::filesystem::create_directories(Folder() / "Sound");
    const ToneSegment tone[] = {{0.5, 440}};
    WriteToneOgg(Folder() / "Sound" / name, 44100, 2, tone);
  }

  platform::MemoryAudioMixer mixer_;
};

TEST_F(LateFilesTest, OnlyTheExpectedFilesAreLateByEitherSpelling) {
  EXPECT_TRUE(IsFileLate(kMusicFiles[kFightChannel]));
  EXPECT_TRUE(IsFileLate("Sound/rain.ogg"));
  EXPECT_FALSE(IsFileLate(kMusicFiles[0]));
  EXPECT_FALSE(IsFileLate(kSoundEffectFiles[0]));
}

TEST_F(LateFilesTest, AFileSettledBeforeTheLoadingSceneIsLeftToIt) {
  LateFileSettled("Sound/fight.ogg");
  EXPECT_FALSE(IsFileLate(kMusicFiles[kFightChannel]));
  EXPECT_FALSE(IsMusicLoaded(kFightChannel));
  // The file was never written, so an attempt to load it here would have left a message.
  EXPECT_TRUE(System().Messages().empty());
}

TEST_F(LateFilesTest, AnArrivalAfterTheLoadingSceneLoadsTheTrackAndTheRequestedOneStarts) {
  MarkSoundsRegistered();
  PlayBgm(kFightChannel);  // its phase began before the file came
  Arrive("fight.ogg");
  LateFileSettled("Sound/fight.ogg");
  ASSERT_TRUE(IsMusicLoaded(kFightChannel));
  // The request made before the file existed is remembered, and this call starts the track.
  KeepMusicPlaying();
  EXPECT_TRUE(g_musicChannels[kFightChannel].IsPlaying());
  EXPECT_TRUE(System().Messages().empty());
}

TEST_F(LateFilesTest, AFailedDownloadGivesTheFilesOwnMessageOnce) {
  MarkSoundsRegistered();
  LateFileSettled("Sound/rain.ogg");
  // The first report took the file off the list, so this one does nothing.
  LateFileSettled("Sound/rain.ogg");
  ASSERT_EQ(System().Messages().size(), 1u);
  EXPECT_EQ(System().Messages()[0].second, kOpenFailure);
}

}  // namespace
}  // namespace pelmora::testing
