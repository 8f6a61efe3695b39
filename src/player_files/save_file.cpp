/*
 * Turns a save record into checksummed text and back, with the table from SaveFields() setting
 * both the order of the lines written and what is accepted on reading. Reading tests the checksum,
 * then the version line, then splits the rest into pairs, and only then fills a record field by
 * field. The first failure ends the parse with a reason and no record, so a half-filled one is
 * never handed out.
 */
#include "player_files/save_file.h"

#include <map>
#include <utility>

#include "player_files/key_value_text.h"
#include "player_files/save_fields.h"

namespace pelmora {

namespace {

constexpr std::string_view kMagic = "pelmora-save ";

ParsedSave Problem(std::string why) { return {std::nullopt, std::move(why)}; }

// The body without its checksum line, once the checksum is known to match.
ParsedSave ParseBody(std::string_view body) {
  const auto firstEnd = body.find('\n');
  const std::string_view first = body.substr(0, firstEnd);
  if (!first.starts_with(kMagic)) return Problem("it is not a Pelmora save");
  const auto version = ParseInt32(first.substr(kMagic.size()));
  if (!version || *version < 1) return Problem("it is not a Pelmora save");
  if (*version > kSaveVersion) {
    return Problem("it was written by a newer version of the game (save version " +
                   std::to_string(*version) + "; this game reads versions up to " +
                   std::to_string(kSaveVersion) + ")");
  }
  // The map holds views into the text, not copies. A key the table does not know is ignored, and
  // of a repeated key the last line wins.
  std::map<std::string_view, std::string_view> values;
  std::string_view rest =
      firstEnd == std::string_view::npos ? std::string_view() : body.substr(firstEnd + 1);
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const auto pair = SplitKeyValue(rest.substr(0, end));
    if (!pair) return Problem("a line is not key=value");
    values[pair->first] = pair->second;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  SaveRecord record;
  for (const SaveField& field : SaveFields()) {
    // In a version 1 save this catches backlog, which begins with version 2: it gets its default
    // even if such a line is present.
    if (field.since > *version) {
      field.setDefault(record);
      continue;
    }
    const auto it = values.find(field.key);
    if (it == values.end()) {
      return Problem("the value " + std::string(field.key) + " is missing");
    }
    if (!field.read(it->second, record)) {
      return Problem("the value " + std::string(field.key) + " is out of range or not a number");
    }
  }
  return {record, {}};
}

}  // namespace

std::string FormatSave(const SaveRecord& record) {
  std::string text = std::string(kMagic) + std::to_string(kSaveVersion) + "\n";
  for (const SaveField& field : SaveFields()) {
    text += std::string(field.key) + "=" + field.write(record) + "\n";
  }
  return WithChecksumLine(std::move(text));
}

ParsedSave ParseSave(std::string_view text) {
  std::string problem;
  const std::optional<std::string_view> body = CheckedBody(text, problem);
  if (!body) return Problem(problem);
  return ParseBody(*body);
}

}  // namespace pelmora
