/*
 * Writes the away pause, the autosave status, the player's settings and the current notice. The
 * save and settings values are nested objects, while the pause flag and the notice are keys of the
 * object the caller has open.
 */
#include "app/away_pause.h"
#include "app/notice_line.h"
#include "platform/text/cp932_text.h"
#include "player_files/autosave.h"
#include "player_files/player_settings.h"
#include "state/state_dump.h"

namespace pelmora::headless {

void WritePlayerState(JsonWriter& json) {
  json.Key("paused").Bool(GamePausedAway());
  const AutosaveStatus& save = CurrentAutosaveStatus();
  json.Key("save").BeginObject();
  json.Key("enabled").Bool(save.enabled);
  json.Key("writes").Int(save.writes);
  json.Key("resumedDay").Int(save.resumedDay);
  json.Key("problem").String(save.problem);
  json.EndObject();
  json.Key("settings").BeginObject();
  json.Key("musicVolume").Int(g_settings.musicVolume);
  json.Key("effectVolume").Int(g_settings.effectVolume);
  json.Key("muted").Bool(g_settings.muted);
  json.Key("pauseWhenAway").Bool(g_settings.pauseWhenAway);
  json.EndObject();
  // The notice is converted from CP932, unlike save.problem, which is written as it stands.
  json.Key("notice").String(platform::Cp932ToUtf8(CurrentNotice()).text);
}

}  // namespace pelmora::headless
