#pragma once

#include <string>
#include <string_view>

#include "support/game_fixture.h"

namespace pelmora::testing {

// Test scripts are written in UTF-8 with "\n" line ends; this gives the stored
// form, Shift-JIS with CR LF. Bytes that are no UTF-8 character stay as they are.
std::string StoredScript(std::string_view readable);
// The shown page (window bytes before the step position) in the readable form;
// the 0 bytes of single-byte text are left out.
std::string PageText();
// `text` written `count` times.
std::string Repeat(std::string_view text, int count);

// A scenario scene with empty texts, variables and links, 25 characters a line.
class ScriptTest : public GameFixture {
 protected:
  void SetUp() override;
  // Puts a readable script into scenario slot `file`.
  void LoadScript(int file, std::string_view readable);
  void Steps(int count);
  // Steps until the step position meets a tag named `name`, at most `limit` steps.
  bool StepToTag(std::string_view name, int limit = 500);
  // Steps until the scene changes, at most `limit` steps.
  void StepUntilSceneChanges(int limit = 3000);
};

}  // namespace pelmora::testing
