/*
 * Tests the scenario linter at two levels. LintTest calls LintScenario in this process on short
 * scripts and compares the messages it returns. LintCommandTest runs the vazlint program on files
 * and folders that SetUpTestSuite writes once, and checks its exit status and part of its output.
 * Both are tables of cases, so a new rule usually needs just a new entry. Scripts go through
 * StoredScript first, in the tables and in the files alike, apart from the list of random bytes.
 */
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "data/text_tables.h"
#include "script_lint.h"
#include "script_test_support.h"

namespace pelmora::testing {
namespace {

using tools::LintInput;
using tools::LintMessage;

// A message matches when its line and its severity are equal and its text contains part, so the
// tests do not depend on the full wording.
struct Expected {
  int line;
  bool error;
  std::string part;  // part of the message text
};

struct LintCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  std::string script;
  std::vector<Expected> messages;
  std::string file2 = "*b\n[exit]";  // scenario file 2, for jumps to another file
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const LintCase& c, std::ostream* os) { *os << c.name; }

class LintTest : public ::testing::TestWithParam<LintCase> {};

TEST_P(LintTest, ReportsEveryProblem) {
  const LintCase& c = GetParam();
  // The stored texts are kept in locals because the linter's input refers to them: otherFile hands
  // out the address of file2, which must stay valid until LintScenario returns.
  const std::string stored = StoredScript(c.script);
  const std::string file2 = StoredScript(c.file2);
  LintInput input;
  input.text = stored;
  input.fileNumber = 1;
  // File 2 is the sole other file that exists. A null result for the rest is how the linter learns
  // that a jump leads nowhere, as with file 100 in FileOutOfRange.
  input.otherFile = [&](int file) { return file == 2 ? &file2 : nullptr; };
  const std::vector<LintMessage> messages = tools::LintScenario(input);
  std::string all;
  for (const LintMessage& m : messages) {
    all += std::to_string(m.line) + (m.error ? " error: " : " warning: ") + m.text + "\n";
  }
  // The count catches messages that no case expects, while the loop below looks for the expected
  // ones in whatever order they come. The joined text in all shows on a failure what the linter
  // really said.
  EXPECT_EQ(messages.size(), c.messages.size()) << all;
  for (const Expected& e : c.messages) {
    bool found = false;
    for (const LintMessage& m : messages) {
      found = found ||
              (m.line == e.line && m.error == e.error && m.text.find(e.part) != std::string::npos);
    }
    EXPECT_TRUE(found) << "line " << e.line << ": " << e.part << "\n" << all;
  }
}

std::string Links(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "[link target=*a]あ[endlink]\n";
  return out + "[s]\n*a\n[exit]";
}

// An empty message list means that the script must pass without even a warning. In
// PageLongerThanWindow 1100 characters of 2 bytes in CP932 make 2200 bytes, more than the 2048 of
// the message. An unquoted target that ends its tag takes the bracket with it, so the label looked
// up is "*a]". A jump back is warned of when the page is sure to come round again; a click wait, a
// conditional exit before the jump or a condition around the jump itself ends that certainty, and
// those cases expect no message.
INSTANTIATE_TEST_SUITE_P(
    Scripts, LintTest,
    ::testing::Values(
        LintCase{"Clean", "; note\nあ[l]\n[if a=\"e.1 == 1\"]い[endif]\\\n[ct]\nう[exit]", {}},
        LintCase{"PageLongerThanWindow", Repeat("あ", 1100) + "[exit]", {{1, true, "2048"}}},
        LintCase{"UnclosedTag", "あ[l", {{1, true, "without ']'"}}},
        LintCase{"CommentWithoutLineFeed", "あ\n;note", {{2, true, "line feed"}}},
        LintCase{"MissingJumpLabel",
                 "あ\n[jump target=\"*nowhere\"]",
                 {{2, true, "*nowhere is not a label of this file"}}},
        LintCase{"UnquotedTargetKeepsBracket",
                 "[jump target=*a]\n*a\n[exit]",
                 {{1, true, "*a] is not a label"}}},
        LintCase{"OtherFileLabel", "[jump 2 target=\"*c\"]", {{1, true, "scenario file 2"}}},
        LintCase{"OtherFileLabelFound", "[jump 2 target=\"*b\"]", {}},
        LintCase{"FileOutOfRange", "[jump 100 target=\"*b\"]", {{1, true, "scenario file 100"}}},
        LintCase{"LinksWithoutStop",
                 "[link target=*x]あ[endlink]\n[exit]",
                 {{1, true, "*x is not a label"}, {2, true, "not followed by [s]"}}},
        LintCase{"LinkWithoutTarget",
                 "[link to=*a]あ[endlink]\n[s]\n*a\n[exit]",
                 {{1, true, "needs target"}}},
        LintCase{"TenLinks", Links(10), {}},
        LintCase{"ElevenLinks", Links(11), {{11, true, "more than 10"}}},
        LintCase{"StopWithoutLinks", "あ[s]", {{1, true, "without links"}}},
        LintCase{"IfWithoutEndifOnPage", "[if a=\"1 == 1\"]あ[exit]", {{1, true, "[endif]"}}},
        // A leaving tag inside the block is fine: the [endif] is still in the window.
        LintCase{"LeavingTagInsideIfBlock", "[if a=\"1 == 1\"]あ[ct]\n[endif][exit]", {}},
        LintCase{
            "IfWithoutComparison", "[if a=\"e.1\"]あ[endif][exit]", {{1, false, "always false"}}},
        LintCase{"VariableOutOfRange",
                 "[eval a=\"e.50 = s.-1 + 1\"][exit]",
                 {{1, true, "'e.50'"}, {1, true, "'s.-1'"}}},
        LintCase{
            "ComparisonInEval", "[eval a=\"e.1 = 1 == 1\"][exit]", {{1, true, "not an operator"}}},
        LintCase{
            "RandomInEval", "[eval a=\"e.1 = intrandom(1,3)\"][exit]", {{1, false, "reads as 0"}}},
        LintCase{"NumbersOutOfRange",
                 "[image 10]\n[image 1 layer=10][playse 32][playbgm 50][exit]",
                 {{1, true, "picture 10"},
                  {2, true, "layer 10"},
                  {2, true, "sound effect 32"},
                  {2, true, "music channel 50"}}},
        LintCase{"LayerBaseIsNotChecked", "[image 99 layer=base][exit]", {}},
        LintCase{"NotCp932", "あ\n\x85\x40[exit]", {{2, true, "not CP932"}}},
        // The katakana takes the `[` with it, so [exit] is never seen.
        LintCase{"HalfWidthKatakana",
                 "\xB1[exit]",
                 {{1, true, "half-width katakana"}, {1, true, "ends without"}}},
        LintCase{"UnknownTag", "[foo]あ[exit]", {{1, false, "unknown tag '[foo]'"}}},
        LintCase{"DuplicateLabel", "[exit]\n*a\n[exit]\n*a\n[exit]", {{4, false, "*a"}}},
        LintCase{"TextEndsWithoutLeaving", "あ\n", {{2, true, "ends without"}}},
        // A leaving tag inside [if] may be skipped: what follows [endif] is still checked.
        LintCase{"CheckedOnAfterAConditionalJump",
                 "[if a=\"e.1 == 1\"][jump target=\"*a\"][endif][playse 40][exit]\n*a\n[exit]",
                 {{1, true, "sound effect 40"}}},
        LintCase{"ConditionalExitDoesNotEndThePage",
                 "[if a=\"e.1 == 1\"][exit][endif]あ\n",
                 {{2, true, "ends without"}}},
        LintCase{"JumpBackIntoItsOwnPage",
                 "あ[l]\n*a\nい\n[jump target=\"*a\"]",
                 {{4, false, "repeats for ever"}}},
        LintCase{"JumpBackFromALaterLabelOnThePage",
                 "*a\nあ\n*b\nい[jump target=\"*a\"]",
                 {{4, false, "repeats for ever"}}},
        LintCase{"JumpBackAfterAClickWait", "*a\nあ[l][jump target=\"*a\"]", {}},
        LintCase{"JumpBackAfterAConditionalExit",
                 "*a\n[if a=\"e.1 == 1\"][exit][endif][jump target=\"*a\"]",
                 {}},
        LintCase{"ConditionalJumpBack",
                 "*a\n[eval a=\"e.1 = e.1 + 1\"][if a=\"e.1 < 3\"][jump target=\"*a\"][endif]"
                 "[exit]",
                 {}},
        LintCase{"JumpForward", "[jump target=\"*a\"]\n*a\n[exit]", {}},
        LintCase{"LongerThanTheGameLoads",
                 "[exit]\n;" + std::string(kScenarioTextMaxBytes, 'x') + "\n",
                 {{1, true, "the game loads at most 65534"}}},
        LintCase{"LongestTheGameLoads",
                 "[exit]\n;" + std::string(kScenarioTextMaxBytes - 11, 'x') + "\n",
                 {}}),
    [](const ::testing::TestParamInfo<LintCase>& p) { return p.param.name; });

// The content build runs the command on each stored file and stops on a non-zero status.
struct CommandCase {
  // Names the test and also the file that receives the command's output, so two cases must not
  // share a name.
  const char* name;
  // The command line after the program's name. Each TMP/ in it is replaced by the folder of this
  // process, which is known only at run time.
  std::string arguments;
  // 0 when there are no errors, warnings allowed; 1 when a script or a list has errors. The cases
  // with bad arguments or with files that cannot be read expect 2.
  int status;
  std::string says = "";  // part of what the command prints
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class LintCommandTest : public ::testing::TestWithParam<CommandCase> {
 protected:
  // One folder per process: CTest runs the cases in parallel processes.
  static std::string Dir() {
    return ::testing::TempDir() + "vazlint-" + std::to_string(getpid()) + "/";
  }

  // Runs once, after the last case of this process, and takes the output files away too.
  static void TearDownTestSuite() { std::filesystem::remove_all(Dir()); }

  // Runs once before the first case of a process. The folder carries the process number, so each
  // parallel process builds and later removes its own set.
  static void SetUpTestSuite() {
    const std::string dir = Dir();
    std::filesystem::create_directories(dir);
    // One file for each outcome: no message, a warning for the unknown tag, and an error for the
    // tag without its bracket.
    std::ofstream(dir + "vazlint_good.txt", std::ios::binary) << StoredScript("あ[exit]\n");
    std::ofstream(dir + "vazlint_warn.txt", std::ios::binary) << StoredScript("[foo][exit]\n");
    std::ofstream(dir + "vazlint_bad.txt", std::ios::binary) << StoredScript("あ[l");
    // Data folders whose list numbers the files: file 1 jumps to a label of file 2.
    for (const auto& [folder, label] : {std::pair{"vazlint_good", "*x"}, {"vazlint_bad", "*y"}}) {
      // Both folders get the same a.txt, which jumps to *x in file 2. The folders differ in the
      // label of b.txt, *x in the good one and *y in the bad one, so the jump fails in the bad one
      // alone.
      const std::filesystem::path scenario = std::filesystem::path(dir) / folder / "Scenario";
      std::filesystem::create_directories(scenario);
      // A line's place in the list is its file number, counted from 0: NONE takes 0, a.txt is file
      // 1 and b.txt is file 2.
      std::ofstream(scenario / "fileNameList.txt", std::ios::binary)
          << StoredScript("NONE\n./Scenario/a.txt\n./Scenario/b.txt\n");
      std::ofstream(scenario / "a.txt", std::ios::binary)
          << StoredScript("[jump 2 target=\"*x\"]\n");
      std::ofstream(scenario / "b.txt", std::ios::binary)
          << StoredScript(std::string(label) + "\n[exit]\n");
    }
    // Lists that name what the game can never load.
    const std::filesystem::path hostile = std::filesystem::path(dir) / "vazlint_hostile";
    // These two exist on disk but are not regular files: a folder, and a FIFO on which a plain
    // read would wait for ever because nobody writes to it.
    std::filesystem::create_directories(hostile / "Scenario" / "folder");
    mkfifo((hostile / "Scenario" / "fifo").c_str(), 0600);
    // The long name has 11 + 300 + 4 = 315 bytes, the number that its case expects in the message.
    for (const auto& [list, line] :
         {std::pair{"long.txt", "./Scenario/" + std::string(300, 'n') + ".txt"},
          {"folder.txt", std::string("./Scenario/folder")},
          {"fifo.txt", std::string("./Scenario/fifo")}}) {
      // Each list gets a folder of its own next to Scenario, because the file must be called
      // fileNameList.txt and three lists cannot share one folder. The folder is named after the
      // case and is not a text file, in spite of its ending.
      std::filesystem::create_directories(hostile / list);
      std::ofstream(hostile / list / "fileNameList.txt", std::ios::binary)
          << StoredScript("NONE\n" + line + "\n");
    }
    std::string noise;
    std::mt19937 random(15);
    for (int i = 0; i < 3000; ++i) noise += static_cast<char>(random());
    std::filesystem::create_directories(hostile / "noise");
    // Written as it is, without StoredScript, since these bytes are not meant to be text.
    std::ofstream(hostile / "noise" / "fileNameList.txt", std::ios::binary) << noise;
  }
};

TEST_P(LintCommandTest, ExitStatus) {
  const CommandCase& c = GetParam();
  std::string arguments = c.arguments;
  // Replaces one TMP/ after another, as the Errors case has two. The search starts again from the
  // beginning each time, so Dir() must not contain TMP/ itself.
  for (size_t at; (at = arguments.find("TMP/")) != std::string::npos;) {
    arguments.replace(at, 4, Dir());
  }
  const std::string output = Dir() + c.name + ".out";
  // Standard output and error go into the same file, so a case need not know on which of them a
  // message appears.
  const std::string command = std::string(VAZLINT_PATH) + " " + arguments + " >" + output + " 2>&1";
  const int result = std::system(command.c_str());
  // WEXITSTATUS has a meaning only after a normal exit, so this is checked before the status is
  // compared.
  ASSERT_TRUE(WIFEXITED(result));
  EXPECT_EQ(WEXITSTATUS(result), c.status);
  std::ifstream printed(output);
  const std::string text{std::istreambuf_iterator<char>(printed), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find(c.says), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, LintCommandTest,
    ::testing::Values(CommandCase{"Clean", "TMP/vazlint_good.txt", 0},
                      CommandCase{"OnlyWarnings", "TMP/vazlint_warn.txt", 0},
                      CommandCase{"Errors", "TMP/vazlint_good.txt TMP/vazlint_bad.txt", 1},
                      CommandCase{"NoArguments", "", 2},
                      CommandCase{"UnknownOption", "--fast TMP/vazlint_good.txt", 2},
                      CommandCase{"MissingFile", "TMP/vazlint_none.txt", 2},
                      CommandCase{"Archive", "TMP/VAZ.dat", 2},
                      CommandCase{"FolderWithLabelInOtherFile", "TMP/vazlint_good", 0},
                      CommandCase{"FolderWithLabelMissingInOtherFile", "TMP/vazlint_bad", 1},
                      CommandCase{"FileList", "TMP/vazlint_bad/Scenario/fileNameList.txt", 1},
                      CommandCase{"FileNumberedByListBeside", "TMP/vazlint_bad/Scenario/a.txt", 1},
                      CommandCase{"ListNameLongerThanTheArchiveHolds",
                                  "TMP/vazlint_hostile/long.txt/fileNameList.txt", 1,
                                  "fileNameList.txt:2: error: a name of 315 bytes"},
                      CommandCase{"ListNamingAFolder",
                                  "TMP/vazlint_hostile/folder.txt/fileNameList.txt", 2,
                                  "Scenario/folder (line 2 of"},
                      CommandCase{"ListNamingAFifo",
                                  "TMP/vazlint_hostile/fifo.txt/fileNameList.txt", 2,
                                  "Scenario/fifo (line 2 of"},
                      CommandCase{"ListOfRandomBytes", "TMP/vazlint_hostile/noise/fileNameList.txt",
                                  2, "fileNameList.txt:2: error: a name of 133 bytes"}),
    [](const ::testing::TestParamInfo<CommandCase>& p) { return p.param.name; });

}  // namespace
}  // namespace pelmora::testing
