// The fish table, the scenario file list and the scripts it names.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "platform/text/cp932_text.h"
#include "scenario/script_engine.h"
#include "scenario/script_state.h"
#include "scenario/script_tags.h"
#include "source_reader.h"

namespace content_test {
namespace {

constexpr int kEndingFile = pelmora::kEndingPassage;
constexpr int kEmptyCastFile = pelmora::kNoBitePassage;
// Twenty seconds of reeling; five full strokes a second give 200 direction
// changes, and a very strong hand keeps up six.
constexpr int kReachableReelCount = 240;

// Fish names are read as one token of the Shift-JIS file, and the game's
// tokenizer tests bytes one by one: a character one of whose bytes is a
// delimiter (']' and '|' can be second bytes) would cut the name and shift the
// whole table.
bool IsSafeName(const std::string& utf8) {
  const pelmora::platform::TextConversion sjis = pelmora::platform::Utf8ToCp932(utf8);
  if (utf8.empty() || !sjis.invalidOffsets.empty()) return false;
  return sjis.text.find_first_of(std::string_view(" =|],\n\r", 7)) == std::string::npos;
}

TEST(FishTable, ThresholdsAscendToAReachableLastFishAndEndWithZero) {
  TokenCursor tokens(DataTokens(ReadContentFile("archive/Data/fish.dat")));
  EXPECT_EQ(tokens.Next(), "FISH");
  int fishCount = 0;
  int previous = -1;
  int threshold = tokens.NextInt();
  EXPECT_EQ(threshold, 0) << "the smallest fish is caught without reeling";
  while (tokens.Remaining() > 0) {
    const std::string name = tokens.Next();
    const int weight = tokens.NextInt();
    ++fishCount;
    EXPECT_GT(threshold, previous) << name;
    EXPECT_TRUE(IsSafeName(name)) << name;
    EXPECT_GT(weight, 0) << name;
    previous = threshold;
    threshold = tokens.NextInt();
    if (threshold == 0) break;
  }
  EXPECT_EQ(threshold, 0) << "the table ends with threshold 0";
  EXPECT_EQ(tokens.Remaining(), 0u);
  EXPECT_GE(fishCount, 8);
  EXPECT_LE(fishCount, 29) << "30 records hold the fish and the end mark";
  EXPECT_LE(previous, kReachableReelCount);
}

TEST(ScenarioFileList, NamesTheEndingTheEmptyCastAndOnlyExistingFiles) {
  const std::vector<std::string> names = ScenarioFileNames();
  ASSERT_LE(names.size(), 100u);
  ASSERT_GT(names.size(), static_cast<std::size_t>(kEmptyCastFile));
  EXPECT_FALSE(names[kEndingFile].empty());
  EXPECT_FALSE(names[kEmptyCastFile].empty());
  for (const std::string& name : names) {
    if (name.empty()) continue;
    ASSERT_EQ(name.rfind("./Scenario/", 0), 0u) << name;
    EXPECT_TRUE(ContentFileExists("archive/" + name.substr(2))) << name;
  }
}

// Each named scenario file, with its labels.
struct Script {
  int number = 0;
  std::string text;
  std::set<std::string> labels;
};

std::map<int, Script> LoadScripts() {
  std::map<int, Script> scripts;
  const std::vector<std::string> names = ScenarioFileNames();
  for (std::size_t n = 0; n < names.size(); ++n) {
    if (names[n].empty()) continue;
    Script script;
    script.number = static_cast<int>(n);
    script.text = ReadContentFile("archive/" + names[n].substr(2));
    std::istringstream lines(script.text);
    std::string line;
    while (std::getline(lines, line)) {
      if (!line.empty() && line[0] == '*') script.labels.insert(line.substr(1));
    }
    scripts[script.number] = script;
  }
  return scripts;
}

TEST(ScenarioScripts, EveryJumpAndLinkFindsItsLabel) {
  const std::map<int, Script> scripts = LoadScripts();
  const std::regex jump(R"re(\[jump(?: (\d+))? target="\*([^"]+)"\])re");
  const std::regex link(R"(\[link target=\*([^\]]+)\])");
  for (const auto& [number, script] : scripts) {
    for (std::sregex_iterator m(script.text.begin(), script.text.end(), jump), end; m != end; ++m) {
      const int file = (*m)[1].matched ? std::stoi((*m)[1].str()) : number;
      ASSERT_TRUE(scripts.count(file)) << "file " << number << " jumps to missing file " << file;
      EXPECT_TRUE(scripts.at(file).labels.count((*m)[2].str()))
          << "file " << number << ": " << m->str();
    }
    for (std::sregex_iterator m(script.text.begin(), script.text.end(), link), end; m != end; ++m) {
      EXPECT_TRUE(script.labels.count((*m)[1].str())) << "file " << number << ": " << m->str();
    }
  }
}

TEST(ScenarioScripts, UseOnlyKnownTagsWithEveryIfClosed) {
  const std::regex tag(R"(\[([^ \]]*)[^\]]*\])");
  for (const auto& [number, script] : LoadScripts()) {
    int openIfs = 0;
    for (std::sregex_iterator m(script.text.begin(), script.text.end(), tag), end; m != end; ++m) {
      const std::string name = (*m)[1].str();
      EXPECT_NE(pelmora::FindTagHandler(name), nullptr) << "file " << number << ": " << m->str();
      if (name == "if") ++openIfs;
      if (name == "endif") {
        EXPECT_GT(openIfs, 0) << "file " << number << ": [endif] without [if]";
        openIfs = 0;  // ifs do not nest: the first endif closes them
      }
    }
    EXPECT_EQ(openIfs, 0) << "file " << number << " leaves an [if] open";
  }
}

// Text lines show at most one full-width character less than the window holds
// (it wraps after kCharsPerLine), and single-byte characters outside tags would
// vanish from the screen.
TEST(ScenarioScripts, TextLinesFitTheWindowInFullWidthCharacters) {
  const std::regex tags(R"(\[[^\]]*\])");
  for (const auto& [number, script] : LoadScripts()) {
    std::istringstream lines(script.text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
      ++lineNumber;
      if (line.empty() || line[0] == ';' || line[0] == '*') continue;
      std::string shown = std::regex_replace(line, tags, "");
      if (!shown.empty() && shown.back() == '\\') shown.pop_back();
      EXPECT_LE(CountCharacters(shown), static_cast<std::size_t>(pelmora::kCharsPerLine - 1))
          << "file " << number << " line " << lineNumber;
      for (unsigned char c : shown) {
        EXPECT_GE(c, 0x80) << "file " << number << " line " << lineNumber << ": " << shown;
      }
    }
  }
}

TEST(ScenarioScripts, EndingEndsTheGameAndTheEmptyCastReturns) {
  const std::map<int, Script> scripts = LoadScripts();
  EXPECT_NE(scripts.at(kEndingFile).text.find("[end]"), std::string::npos);
  EXPECT_NE(scripts.at(kEndingFile).text.find("s.1"), std::string::npos)
      << "the ending speaks of the total catch";
  EXPECT_EQ(scripts.at(kEmptyCastFile).text.find("[rodcast]"), std::string::npos);
}

}  // namespace
}  // namespace content_test
