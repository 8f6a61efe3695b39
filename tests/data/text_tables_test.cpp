/*
 * Follows text from raw bytes to game tables: the tokenizer and its number conversions, the fish
 * table parser, then the loaders that fetch fish and scenario texts from an archive. The tokenizer
 * and parser tests work on local buffers, while the loader tests open an archive first and then
 * look at the globals g_fishTable and g_scenarioText. Those globals outlive a load, so some tests
 * put old contents there to see that the next load clears them. The message log shows which
 * lookups failed and which scripts were too long.
 */
#include "data/text_tables.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "data/data_tokenizer.h"
#include "data/fish_table.h"
#include "scenario/script_labels.h"
#include "support/archive_fixture.h"

namespace pelmora::testing {
namespace {

std::vector<std::string> AllTokens(std::string text) {
  // The tokenizer gets a writable, zero-terminated copy, and each token is copied into a string
  // before the buffer goes away.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back(0);
  DataTokenizer tokens;
  std::vector<std::string> result;
  for (const char* t = tokens.Start(buffer.data()); t != nullptr; t = tokens.Next()) {
    result.push_back(t);
  }
  return result;
}

TEST(DataTokenizerTest, SplitsAtTheSixDelimitersAndSkipsTheirRuns) {
  struct Case {
    std::string text;
    std::vector<std::string> tokens;
  };
  const std::vector<Case> cases = {
      {"name= ,12", {"name", "12"}},
      {"a|b]c,d e=f\ng", {"a", "b", "c", "d", "e", "f", "g"}},
      {"  \n\n lead", {"lead"}},
      {"12\r\n34\r\n", {"12\r", "34\r"}},  // a CR LF line's last token keeps the CR
      {"[tag]\tx", {"[tag", "\tx"}},       // '[' and tab are ordinary bytes
      {"\x83]\x83|", {"\x83", "\x83"}},    // a Shift-JIS second byte can end a token
      {"", {}},
      {" = | ] , \n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(AllTokens(c.text), c.tokens) << c.text;
}

TEST(DataTokenizerTest, TokensAfterTheEndReadAsZeroOrEmpty) {
  char text[] = "7";
  DataTokenizer tokens;
  EXPECT_STREQ(tokens.Start(text), "7");
  // Past the end, Next gives null while the typed readers give 0 or an empty string, so a caller
  // reading a fixed group needs no null check.
  EXPECT_EQ(tokens.Next(), nullptr);
  EXPECT_EQ(tokens.NextInt(), 0);
  EXPECT_EQ(tokens.NextReal(), 0.0f);
  EXPECT_STREQ(tokens.NextName(), "");
}

TEST(DataTokenizerTest, NumbersFollowTheCConversions) {
  const std::vector<std::pair<const char*, int>> ints = {
      {"42", 42},
      {" -7", -7},
      {"+3x", 3},
      {"12\r", 12},
      {"abc", 0},
      {"", 0},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  // Conversion stops at the first byte that cannot belong to the number, so the CR left on a
  // line's last token does no harm; values out of range clamp to the int limits.
  for (const auto& [token, value] : ints) EXPECT_EQ(DataTokenizer::ToInt(token), value) << token;

  const std::vector<std::pair<const char*, float>> reals = {
      {"1.5", 1.5f}, {"-0.25\r", -0.25f}, {"3", 3.0f}, {"x", 0.0f}, {"2e2", 200.0f},
  };
  for (const auto& [token, value] : reals) EXPECT_EQ(DataTokenizer::ToReal(token), value) << token;
  EXPECT_TRUE(std::isinf(DataTokenizer::ToReal("1e999")));
  EXPECT_TRUE(std::isinf(DataTokenizer::ToReal("-1e999")));
}

struct FishExpectation {
  int32_t threshold;
  const char* name;  // null for an unused record
  int32_t baseWeight;
};

void ExpectFishTable(const FishRecord (&table)[kFishRecordCount],
                     const std::vector<FishExpectation>& leading) {
  for (int i = 0; i < kFishRecordCount; ++i) {
    SCOPED_TRACE(i);
    const FishExpectation expected =
        i < static_cast<int>(leading.size()) ? leading[i] : FishExpectation{0, nullptr, 0};
    EXPECT_EQ(table[i].threshold, expected.threshold);
    EXPECT_EQ(table[i].baseWeight, expected.baseWeight);
    if (expected.name == nullptr) {
      EXPECT_EQ(table[i].name, nullptr);
    } else {
      ASSERT_NE(table[i].name, nullptr);
      EXPECT_STREQ(table[i].name, expected.name);
    }
  }
}

TEST(FishTableTest, ReadsGroupsUntilTheTerminatingThreshold) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<FishExpectation> records;
  };
  std::string thirtyOne = "head\r\n";
  std::vector<FishExpectation> thirty;
  for (int i = 1; i <= 31; ++i) {
    thirtyOne +=
        std::to_string(i) + " f" + std::to_string(i) + " " + std::to_string(i * 10) + "\r\n";
    // Group 31 goes into the text only: thirty records is the most the parser fills. The name is
    // set below, once its string exists.
    if (i <= 30) thirty.push_back({i, nullptr, i * 10});
  }
  thirtyOne += "0\r\n";
  // Sized once up front so that the strings do not move; the expectations hold bare c_str()
  // pointers into them.
  std::vector<std::string> names(30);
  for (int i = 0; i < 30; ++i) {
    names[i] = "f" + std::to_string(i + 1);
    thirty[i].name = names[i].c_str();
  }
  // The first token is a heading and is skipped. A threshold of 0 ends the table only after the
  // first group, and a text that runs out reads on as 0 and empty: "head 5 aji 120 9" gives a
  // second record of 9, an empty name and 0, and then the missing threshold ends it.
  const std::vector<Case> cases = {
      {"three fish",
       "head\r\n5 aji=120\r\n20 saba, 300\r\n40 tai 900\r\n0\r\n",
       {{5, "aji", 120}, {20, "saba", 300}, {40, "tai", 900}, {0, nullptr, 0}}},
      {"second threshold 0", "head\r\n5 aji 120\r\n0\r\n9 saba 300\r\n", {{5, "aji", 120}}},
      {"first threshold 0 still reads a group", "head 0 aji 120 0", {{0, "aji", 120}}},
      {"ends inside a group", "head 5 aji", {{5, "aji", 0}}},
      {"ends after a threshold", "head 5 aji 120 9", {{5, "aji", 120}, {9, "", 0}}},
      {"more than 30 groups", thirtyOne, thirty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> text(c.text.begin(), c.text.end());
    text.push_back(0);
    FishRecord table[kFishRecordCount];
    table[29].threshold = 77;  // cleared before reading
    ParseFishTable(text.data(), table);
    ExpectFishTable(table, c.records);
  }
}

using TextTablesTest = ArchiveFixture;

TEST_F(TextTablesTest, FishTableNamesStayValidAfterLoading) {
  OpenArchiveOf({{"./Data/fish.dat", Bytes("fish\r\n10 \x83\x41\x83\x57 100\r\n0\r\n")}});
  LoadFishTable();
  // The names are compared after the loader has returned, so their storage has to outlive it. The
  // second bytes 0x41 and 0x57 are not delimiters, so the two-byte characters stay whole.
  ExpectFishTable(g_fishTable, {{10, "\x83\x41\x83\x57", 100}});
  EXPECT_TRUE(System().Messages().empty());
}

TEST_F(TextTablesTest, MissingFishFileLeavesTheTableEmpty) {
  OpenArchiveOf({{"./Data/fish.dat", Bytes("fish 10 a 100 0")}});
  LoadFishTable();
  OpenArchiveOf({});
  LoadFishTable();
  ExpectFishTable(g_fishTable, {});
  EXPECT_EQ(System().Messages().size(), 1u);
}

TEST_F(TextTablesTest, ScenarioListNumbersLinesAsTheyAreFound) {
  OpenArchiveOf({
      {"./Scenario/fileNameList.txt",
       Bytes("./Scenario/s0.txt\r\n"    // 0
             "\r\n"                     // 1: a CR LF blank line takes a number
             "\n"                       //    a bare line feed does not
             "./Scenario/NONE.txt\r\n"  // 2: NONE anywhere leaves the slot empty
             "./Scenario/s3.txt\r\n"    // 3
             "./Scenario/s4.txt")},     // 4: no CR LF, so the name loses its last byte
      {"./Scenario/s0.txt", Bytes("zero[exit]")},
      {"./Scenario/NONE.txt", Bytes("never")},
      {"./Scenario/s3.txt", Bytes("three")},
      {"./Scenario/s4.txt", Bytes("four")},
      {"./Scenario/s4.tx", Bytes("cut name")},
  });
  // Slot 5 has no line in the list, so this shows that loading also clears slots the list does not
  // reach.
  std::strcpy(g_scenarioText[5], "stale");
  LoadScenarioFiles();
  EXPECT_STREQ(g_scenarioText[0], "zero[exit]");
  EXPECT_STREQ(g_scenarioText[1], "");
  EXPECT_STREQ(g_scenarioText[2], "");
  EXPECT_STREQ(g_scenarioText[3], "three");
  EXPECT_STREQ(g_scenarioText[4], "cut name");
  EXPECT_STREQ(g_scenarioText[5], "");
  // Only the empty name of the CR LF blank line was looked up and missed.
  EXPECT_EQ(System().Messages(),
            (std::vector<platform::HeadlessSystem::Message>{{"Error", "結合ファイルNot Found"}}));
}

// A 70 KB script: a passage that fits, then Japanese text (two bytes a
// character) running past the slot, and a passage beyond it.
std::string LongScript(bool oddStart) {
  std::string script = "*fits\r\n\x82\xa0[exit]\r\n";
  // The opening is 17 bytes, so an odd start needs nothing and an even one gets an x, making 18.
  // The two-byte characters that follow then all begin at odd or all at even positions.
  if (script.size() % 2 != (oddStart ? 1u : 0u)) script += 'x';
  while (script.size() < 69000) script += "\x82\xa0";
  return script + "\r\n*beyond\r\n[exit]\r\n";
}

TEST_F(TextTablesTest, ScenarioTextsLongerThanTheSlotAreCutBetweenTwoCharacters) {
  // The cut falls inside a character after an odd start and after one after an even start.
  const std::string odd = LongScript(true), even = LongScript(false);
  ASSERT_GT(odd.size(), 70000u - 1000u);
  OpenArchiveOf({
      {"./Scenario/fileNameList.txt", Bytes("./longest\r\n./odd\r\n./even\r\n./empty\r\n")},
      {"./longest", std::vector<uint8_t>(kScenarioTextMaxBytes, 'x')},
      {"./odd", Bytes(odd)},
      {"./even", Bytes(even)},
      {"./empty", {}},
  });
  LoadScenarioFiles();
  EXPECT_EQ(std::strlen(g_scenarioText[0]), static_cast<size_t>(kScenarioTextMaxBytes));
  // Characters start at odd positions here, so the one at 65533 would lose its second byte; it is
  // dropped whole and 65533 bytes remain. In the even text a character ends at 65533 and all 65534
  // bytes stay.
  EXPECT_EQ(std::string(g_scenarioText[1]), odd.substr(0, kScenarioTextMaxBytes - 1));
  EXPECT_EQ(std::string(g_scenarioText[2]), even.substr(0, kScenarioTextMaxBytes));
  for (int slot = 1; slot <= 2; ++slot) {
    EXPECT_GE(FindLabelPageStart(g_scenarioText[slot], "fits"), 0) << slot;
    EXPECT_LT(FindLabelPageStart(g_scenarioText[slot], "beyond"), 0) << slot;
  }
  EXPECT_STREQ(g_scenarioText[3], "");
  // ./longest fills the limit exactly and so gets no box.
  EXPECT_EQ(System().Messages(), (std::vector<platform::HeadlessSystem::Message>{
                                     {"ERROR", "./odd が65534バイトを超えています。"},
                                     {"ERROR", "./even が65534バイトを超えています。"}}));
}

TEST(Cp932CharacterBoundaryTest, NeverEndsAfterALeadByte) {
  struct Case {
    const char* text;
    size_t limit, boundary;
  };
  // Lead and trail bytes share values, so the byte at the limit does not tell its role by itself;
  // the characters before it decide. In the four-byte case with limit 3, the first pair is whole
  // and 0xFC is a lead without its trail, which leaves 2.
  const Case cases[] = {
      {"abcd", 3, 3},
      {"a\x82\xa0", 2, 1},  // a lead byte at the limit goes
      {"\x82\xa0"
       "b",
       2, 2},  // a whole character at the limit stays
      {"\x82\x82"
       "a",
       2, 2},  // a trail byte in the lead range is still a trail
      {"\xe0\x40\xfc\x40", 3, 2},
      {"\xa0\xdf\xfd", 3, 3},  // half-width katakana and bytes no character starts with
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp932CharacterBoundary(c.text, c.limit), c.boundary) << c.text;
}

TEST_F(TextTablesTest, OnlyTheFirstHundredLinesAreLoaded) {
  std::string list;
  for (int i = 0; i < 101; ++i) list += "./s" + std::to_string(i) + "\r\n";
  std::vector<vazpack::PackEntry> entries = {{"./Scenario/fileNameList.txt", Bytes(list)}};
  // Only the last two names exist in the archive, so slot 99 shows that the hundredth line is
  // still loaded, and each of the 99 names before it costs one box.
  for (int i = 99; i < 101; ++i) entries.push_back({"./s" + std::to_string(i), Bytes("t")});
  OpenArchiveOf(entries);
  LoadScenarioFiles();
  EXPECT_STREQ(g_scenarioText[99], "t");
  // Lines 0..98 name missing entries; line 100 is never looked up.
  EXPECT_EQ(System().Messages().size(), 99u);
}

}  // namespace
}  // namespace pelmora::testing
