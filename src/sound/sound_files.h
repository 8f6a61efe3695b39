#pragma once

namespace pelmora {

// The files start-up loads, beside the archive. Music channel n plays
// kMusicFiles[n] (channels 0-4 are the day phases); sound-effect slot n plays
// kSoundEffectFiles[n].
inline constexpr const char* kMusicFiles[] = {
    ".\\Sound\\morning.ogg", ".\\Sound\\daytime.ogg", ".\\Sound\\evening.ogg",
    ".\\Sound\\night.ogg",   ".\\Sound\\rain.ogg",    ".\\Sound\\fight.ogg",
    ".\\Sound\\ending.ogg",
};
inline constexpr const char* kSoundEffectFiles[] = {
    ".\\Sound\\click.wav", ".\\Sound\\talk.wav", ".\\Sound\\shake.wav",  ".\\Sound\\endS.wav",
    ".\\Sound\\bad.wav",   ".\\Sound\\good.wav", ".\\Sound\\better.wav", ".\\Sound\\get.wav",
    ".\\Sound\\cast.wav",  // the rod's cast, heard apart from the reel's shake
    ".\\Sound\\bite.wav",  // a fish takes the bait: the reeling starts
};

}  // namespace pelmora
