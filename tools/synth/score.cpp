/*
 * Turns the text notation into a Score. ParseScore reads it line by line: settings stand before
 * the first voice, a voice line opens a voice, and the lines after it are gathered as tokens until
 * the next voice line or the end of the text, when ReadNotes turns them into events. Patterns are
 * pasted in while tokens are gathered and groups unfold only afterwards, so a pattern may hold
 * brackets. The first problem ends the parse and leaves the score partly filled.
 */
#include "score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace synth {
namespace {

struct Token {
  std::string text;
  int line = 0;
};

bool ReadNumber(const std::string& text, double& value) {
  // Without this test an empty string would read as 0, because strtod then stops at its start,
  // which is also its end.
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // The whole text must be used up, so "4x" fails; the finite test turns away "inf" and "nan",
  // which strtod accepts.
  return end == text.c_str() + text.size() && std::isfinite(value);
}

// A comment starts with '#' at the start of a word, so sharps such as "f#4" stay notes.
std::string WithoutComment(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
      return line.substr(0, i);
  }
  return line;
}

std::string At(int line) { return "line " + std::to_string(line) + ": "; }

// Unfolds "( … )xN" groups so that the note reader sees a flat list.
bool ExpandGroups(const std::vector<Token>& tokens, std::vector<Token>& flat, std::string& error) {
  // Each entry is the index in flat where a group that is still open begins; the last one belongs
  // to the innermost group.
  std::vector<size_t> openings;
  for (const Token& token : tokens) {
    if (token.text == "(") {
      openings.push_back(flat.size());
      continue;
    }
    if (token.text[0] == ')') {
      if (openings.empty()) {
        error = At(token.line) + "')' without '('";
        return false;
      }
      double times = 1;
      // A bare ")" plays its group once; ")x" fails because nothing is left to read as a number.
      if (token.text.size() > 1 &&
          (token.text[1] != 'x' || !ReadNumber(token.text.substr(2), times) || times < 1 ||
           times != std::floor(times) || times > 64)) {
        error = At(token.line) + "repeat must be written )xN with N from 1 to 64";
        return false;
      }
      const size_t begin = openings.back();
      openings.pop_back();
      // The group is copied first, since insert may move the elements of flat while it reads them.
      const std::vector<Token> group(flat.begin() + static_cast<std::ptrdiff_t>(begin), flat.end());
      // One pass is already in flat, so N - 1 copies follow: "( c4 ( d4 )x2 )x2" becomes c4 d4 d4
      // c4 d4 d4.
      for (int i = 1; i < static_cast<int>(times); ++i)
        flat.insert(flat.end(), group.begin(), group.end());
      continue;
    }
    flat.push_back(token);
  }
  if (!openings.empty()) {
    error = "a '(' is never closed";
    return false;
  }
  return true;
}

bool ReadNotes(const std::vector<Token>& tokens, Voice& voice, std::string& error) {
  std::vector<Token> flat;
  if (!ExpandGroups(tokens, flat, error)) return false;
  // Duration and velocity hold until a later token changes them, and a rest can change the
  // duration too. "c4/2 d4 r/1 e4" puts c4 at 0 and d4 at 2 for two beats each, rests at 4 and
  // puts e4 at 5, six beats in all. Groups are unfolded by now, so in "( c4 d4/2 )x2" the second
  // c4 lasts two beats.
  double beat = 0;
  double duration = 1;
  double velocity = 1;
  for (const Token& token : flat) {
    const std::string& text = token.text;
    if (text == "|") continue;
    if (text[0] == 'v' && text.size() > 1 && std::isdigit(static_cast<unsigned char>(text[1]))) {
      if (!ReadNumber(text.substr(1), velocity) || velocity < 0 || velocity > 2) {
        error = At(token.line) + "bad velocity '" + text + "'";
        return false;
      }
      continue;
    }
    const size_t slash = text.find('/');
    const std::string pitches = text.substr(0, slash);
    if (slash != std::string::npos &&
        (!ReadNumber(text.substr(slash + 1), duration) || duration <= 0 || duration > 64)) {
      error = At(token.line) + "bad duration in '" + text + "'";
      return false;
    }
    if (pitches != "r") {
      NoteEvent event{beat, duration, {}, velocity};
      std::stringstream parts(pitches);
      std::string part;
      while (std::getline(parts, part, '+')) {
        const int number = part == "x" ? 60 : NoteNumber(part);
        if (number < 0) {
          error = At(token.line) + "'" + part + "' is not a note";
          return false;
        }
        event.midiNotes.push_back(number);
      }
      // A token such as "/2" yields no part at all and ends here.
      if (event.midiNotes.empty()) {
        error = At(token.line) + "empty note '" + text + "'";
        return false;
      }
      voice.notes.push_back(event);
    }
    beat += duration;
  }
  voice.totalBeats = beat;
  return true;
}

bool ReadVoiceHeader(std::istringstream& words, int line, Voice& voice, std::string& error) {
  if (!(words >> voice.name >> voice.instrument)) {
    error = At(line) + "voice needs a name and an instrument";
    return false;
  }
  std::string key;
  std::string value;
  while (words >> key >> value) {
    double number = 0;
    if (!ReadNumber(value, number)) {
      error = At(line) + "bad number '" + value + "'";
      return false;
    }
    if (key == "volume" && number >= 0 && number <= 2) {
      voice.volume = number;
    } else if (key == "pan" && number >= -1 && number <= 1) {
      voice.pan = number;
    } else {
      error = At(line) + "unknown or out-of-range voice setting '" + key + "'";
      return false;
    }
  }
  return true;
}

bool ReadSetting(const std::string& key, std::istringstream& words, int line, Score& score,
                 std::string& error) {
  // This setting takes no number, so it is handled before one is read.
  if (key == "loop") {
    score.loop = true;
    return true;
  }
  std::string value;
  double number = 0;
  if (!(words >> value) || !ReadNumber(value, number)) {
    error = At(line) + "'" + key + "' needs a number";
    return false;
  }
  struct Range {
    const char* name;
    double* target;
    double low, high;
  };
  const Range ranges[] = {{"tempo", &score.tempo, 20, 300},
                          {"reverb", &score.reverb, 0, 1},
                          {"tail", &score.tailSeconds, 0, 10}};
  for (const Range& range : ranges) {
    if (key != range.name) continue;
    if (number < range.low || number > range.high) {
      error = At(line) + "'" + key + "' out of range";
      return false;
    }
    *range.target = number;
    return true;
  }
  error = At(line) + "unknown setting '" + key + "'";
  return false;
}

}  // namespace

int NoteNumber(const std::string& name) {
  static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (name.size() < 2 || name[0] < 'a' || name[0] > 'g') return -1;
  int semitone = kSemitones[name[0] - 'a'];
  size_t pos = 1;
  if (name[pos] == '#') {
    ++semitone;
    // A 'b' here is a flat only when something follows it: "bb5" gives 11 - 1 + 72 = 82.
    ++pos;
  } else if (name[pos] == 'b' && pos + 1 < name.size()) {
    --semitone;
    ++pos;
  }
  if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '8') return -1;
  // "c4" gives (4 + 1) * 12 + 0 = 60. Results run from 11 for "cb0" to 120 for "b#8", so -1 stays
  // free for failure.
  return (name[pos] - '0' + 1) * 12 + semitone;
}

double Score::TotalBeats() const {
  double beats = 0;
  for (const Voice& voice : voices) beats = std::max(beats, voice.totalBeats);
  return beats;
}

bool ParseScore(const std::string& text, Score& score, std::string& error) {
  score = Score{};
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  std::vector<Token> body;
  std::map<std::string, std::vector<std::string>> patterns;  // "define NAME …", used as @NAME
  // Closes the voice being read, if there is one. The body must be emptied here, or its notes
  // would sound in the next voice too.
  auto finishVoice = [&]() {
    if (score.voices.empty()) return true;
    const bool ok = ReadNotes(body, score.voices.back(), error);
    body.clear();
    return ok;
  };
  while (std::getline(lines, line)) {
    ++lineNumber;
    line = WithoutComment(line);
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    if (first == "define") {
      std::string name;
      words >> name;
      std::vector<std::string> notes;
      for (std::string word; words >> word;) notes.push_back(word);
      // A pattern must be defined above its use, and a second define of a name changes only the
      // uses below it. An '@' word inside a pattern is not expanded, and ReadNotes refuses it as a
      // note.
      patterns[name] = notes;
      if (name.empty() || notes.empty()) {
        error = At(lineNumber) + "define needs a name and notes";
        return false;
      }
    } else if (first == "voice") {
      if (!finishVoice()) return false;
      score.voices.emplace_back();
      if (!ReadVoiceHeader(words, lineNumber, score.voices.back(), error)) return false;
    } else if (score.voices.empty()) {
      if (!ReadSetting(first, words, lineNumber, score, error)) return false;
    } else {
      std::string word = first;
      do {
        if (word[0] != '@') {
          body.push_back({word, lineNumber});
          continue;
        }
        const auto pattern = patterns.find(word.substr(1));
        if (pattern == patterns.end()) {
          error = At(lineNumber) + "no pattern named '" + word.substr(1) + "'";
          return false;
        }
        // Pasted tokens carry the line of the use, so errors point there and not at the define.
        for (const std::string& note : pattern->second) body.push_back({note, lineNumber});
      } while (words >> word);
    }
  }
  if (!finishVoice()) return false;
  if (score.voices.empty()) {
    error = "the score has no voice";
    return false;
  }
  if (score.loop) {
    for (const Voice& voice : score.voices) {
      if (voice.totalBeats != score.TotalBeats()) {
        std::ostringstream message;
        message << "voice '" << voice.name << "' lasts " << voice.totalBeats
                << " beats, the longest " << score.TotalBeats()
                << ": a looping score needs voices of equal length";
        error = message.str();
        return false;
      }
    }
  }
  return true;
}

}  // namespace synth
