#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// Files the platform is still fetching when the game starts: the page's
// background download of the music and the larger sound effects, named
// relative to the data folder ("Sound/rain.ogg"). The loading scene passes
// over them without a message; each is loaded when it settles, so a track
// whose phase has begun starts then, and a download that failed gives the
// message of a file that cannot be opened.

// Before start-up: the files that will come later.
void ExpectLateFiles(std::vector<std::string> names);
// A name as the game writes it (".\\Sound\\rain.ogg") is one still to come.
bool IsFileLate(std::string_view gameName);
// The file is in the data folder now, or never will be (its download failed):
// loaded as the loading scene loads it, once that scene has run.
void LateFileSettled(std::string_view name);
// The loading scene has registered the sounds: late files load as they settle.
void MarkSoundsRegistered();

void ResetLateFiles();

}  // namespace pelmora
