/*
 * Checks one scenario script and gathers errors and warnings by line. Run first goes over the
 * whole text for length, encoding and duplicate labels, then walks pages from a queue: offset 0,
 * the page of each label that starts a line, and the page after each [ct] it reaches. A walk
 * copies its page into a window, steps through the items there and hands tags to their checks,
 * mapping window positions back to file offsets for the messages. Findings collect in one set, so
 * one met on two walks is listed once.
 */
#include "script_lint.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <set>

#include "core/variables.h"
#include "data/picture_slots.h"
#include "data/text_tables.h"
#include "platform/text/cp932_text.h"
#include "scenario/expressions.h"
#include "scenario/script_fill.h"
#include "scenario/script_items.h"
#include "scenario/script_labels.h"
#include "scenario/script_state.h"
#include "scenario/script_tags.h"
#include "scenario/tag_tokenizer.h"
#include "sound/sound_front_end.h"

namespace pelmora::tools {

namespace {

// The bytes are cut before they are converted, which keeps the message short when a tag runs on.
std::string Quoted(std::string_view bytes) {
  return "'" + platform::Cp932ToUtf8(bytes.substr(0, kTagTextBytes)).text + "'";
}

std::string LabelText(std::string_view name) {
  return "*" + platform::Cp932ToUtf8(name.substr(0, kTagTextBytes)).text;
}

class Linter {
 public:
  // The linter keeps a reference to the input and a view of its text, so the input must outlive
  // it. Line feeds are stored in ascending order, which the binary search in LineOf needs.
  explicit Linter(const LintInput& input) : input_(input), text_(input.text) {
    for (size_t i = 0; i < text_.size(); ++i) {
      if (text_[i] == '\n') lineFeeds_.push_back(static_cast<int>(i));
    }
  }

  std::vector<LintMessage> Run() {
    CheckLength();
    CheckEncoding();
    CheckLabels();
    // Text before the first label is a page too, so offset 0 is queued without one.
    std::deque<int> starts{0};
    LabelLine label;
    for (int from = 0; NextLabel(text_, from, label); from = label.pageStart) {
      if (StartsLine(label)) starts.push_back(label.pageStart);
    }
    std::set<int> walked;
    while (!starts.empty()) {
      const int start = starts.front();
      starts.pop_front();
      // A label's page may also be reached through a [ct]; skipping offsets already walked avoids
      // the repeat and lets the queue run empty.
      if (!walked.insert(start).second) continue;
      if (const int next = WalkPage(start); next >= 0) starts.push_back(next);
    }
    return {messages_.begin(), messages_.end()};
  }

 private:
  int LineOf(int offset) const {
    return static_cast<int>(std::lower_bound(lineFeeds_.begin(), lineFeeds_.end(), offset) -
                            lineFeeds_.begin()) +
           1;
  }
  void Error(int offset, std::string text) { messages_.insert({LineOf(offset), true, text}); }
  void Warning(int offset, std::string text) { messages_.insert({LineOf(offset), false, text}); }

  // Labels are written at the start of a line; a `*` elsewhere (as in a quoted
  // jump target) only matters to the label search, never as a page of its own.
  bool StartsLine(const LabelLine& label) const {
    return label.marker == 0 || text_[static_cast<size_t>(label.marker - 1)] == '\n';
  }

  // The game refuses a longer file; like the game, it reads the text up to a zero byte.
  void CheckLength() {
    // Without a zero byte find returns npos, the largest size_t, so the minimum is the full size.
    const size_t length = std::min(text_.find('\0'), text_.size());
    if (length > static_cast<size_t>(kScenarioTextMaxBytes)) {
      Error(0, "the file is " + std::to_string(length) + " bytes; the game loads at most " +
                   std::to_string(kScenarioTextMaxBytes));
    }
  }

  void CheckEncoding() {
    for (const size_t offset : platform::Cp932ToUtf8(text_).invalidOffsets) {
      Error(static_cast<int>(offset), "bytes that are not CP932 text");
    }
    // CP932 itself allows half-width katakana as single bytes, so this needs a pass of its own.
    // Other bytes from 0x80 up are taken as the first of a pair and the second is skipped: in 0x82
    // 0xB1 the 0xB1 is not reported, though alone it would be.
    for (size_t i = 0; i < text_.size(); ++i) {
      const auto b = static_cast<uint8_t>(text_[i]);
      if (b >= 0xA1 && b <= 0xDF) {
        Error(static_cast<int>(i),
              "half-width katakana: the game reads it as the first byte of "
              "a two-byte character");
      } else if (b >= 0x80) {
        ++i;
      }
    }
  }

  void CheckLabels() {
    std::set<std::string_view> seen;
    LabelLine label;
    for (int from = 0; NextLabel(text_, from, label); from = label.pageStart) {
      if (StartsLine(label) && !seen.insert(label.name).second) {
        Warning(label.marker,
                "duplicate label " + LabelText(label.name) + ": jumps go to the first one");
      }
    }
  }

  // The text of scenario file `file`; null when it cannot be checked.
  const std::string_view* FileText(int file) {
    if (file == input_.fileNumber || (file < 0 && input_.fileNumber < 0)) return &text_;
    if (!input_.otherFile) return nullptr;
    const std::string* other = input_.otherFile(file);
    if (other == nullptr) return nullptr;
    // Only a view is stored, so the string behind it must stay alive while the linter runs. The
    // map keeps the returned pointer good when further files are added.
    otherTexts_[file] = *other;
    return &otherTexts_[file];
  }

  void CheckLabelExists(int offset, int file, std::string_view name, std::string_view tag) {
    const std::string_view* text = FileText(file);
    // A file that cannot be had is passed over in silence; its labels are unknown, not absent.
    if (text == nullptr) return;
    if (FindLabelPageStart(*text, name) < 0) {
      std::string where = file == input_.fileNumber || file < 0
                              ? "this file"
                              : "scenario file " + std::to_string(file);
      Error(offset,
            "[" + std::string(tag) + "] target " + LabelText(name) + " is not a label of " + where);
    }
  }

  // Terms alternate: even indexes hold operands, odd ones operators. Despite its name,
  // firstComparison is the bound below which operator codes are accepted: [eval] passes
  // kFirstComparison and so refuses comparisons, while [if] passes a bound of 9.
  void CheckOperands(int offset, const ExpressionTag& tag, bool functions, int firstComparison) {
    for (size_t i = 0; i < tag.terms.size(); ++i) {
      const std::string_view term = tag.terms[i];
      if (i % 2 == 1) {
        const int code = OperatorCode(term);
        if (code < 0 || code >= firstComparison) {
          Error(offset, Quoted(term) + " is not an operator here");
        }
        continue;
      }
      CheckOperand(offset, term, functions);
    }
  }

  void CheckOperand(int offset, std::string_view term, bool functions) {
    switch (ClassifyOperand(term, functions).kind) {
      case OperandKind::kBadLetter:
        Error(offset, Quoted(term) + ": variables are e.N or s.N");
        break;
      case OperandKind::kBadIndex:
        Error(offset, Quoted(term) + ": variable index outside 0-49");
        break;
      case OperandKind::kBadFunction:
        Error(offset, Quoted(term) + ": the only function is intrandom(A,B)");
        break;
      default:
        // With functions off, a term with a bracket can end up here without being reported as a
        // bad function, so it gets its own warning.
        if (!functions && term.find('(') != std::string_view::npos) {
          Warning(offset, Quoted(term) + " reads as 0 in [eval]");
        }
        break;
    }
  }

  void CheckEval(int offset, std::string_view text) {
    // The last byte of the tag, its ']', is left out of what the tokenizer sees.
    TagTokenizer tokens(text.substr(0, text.size() - 1));
    const ExpressionTag tag = ReadEvalTag(tokens);
    const OperandKind target = ClassifyOperand(tag.target, false).kind;
    if (target != OperandKind::kVariable) {
      // CheckOperand reports a bad letter or index but accepts a plain number, so a literal target
      // needs the extra error.
      CheckOperand(offset, tag.target, false);
      if (target == OperandKind::kLiteral) Error(offset, "[eval] needs a variable to assign");
    }
    CheckOperands(offset, tag, false, kFirstComparison);
  }

  // True when the block has its [endif] on the page.
  bool CheckIf(int offset, std::string_view text, const uint8_t* window, int after, int end) {
    TagTokenizer tokens(text.substr(0, text.size() - 1));
    const ExpressionTag tag = ReadIfTag(tokens);
    CheckOperands(offset, tag, true, 9);
    bool comparison = false;
    for (size_t i = 1; i < tag.terms.size(); i += 2) {
      comparison = comparison || OperatorCode(tag.terms[i]) >= kFirstComparison;
    }
    if (!comparison) Warning(offset, "[if] without a comparison is always false");
    // The search covers only what the window holds after the tag, so an [endif] on a later page
    // does not count.
    if (FindEndifClose(window, after, end) >= 0) return true;
    Error(offset, "[if] without [endif] on its page");
    return false;
  }

  void CheckRange(int offset, std::string_view what, int value, int count) {
    if (value < 0 || value >= count) {
      Error(offset, std::string(what) + " " + std::to_string(value) + " is outside 0-" +
                        std::to_string(count - 1));
    }
  }

  // Follows one page from `start`; returns the start of the page after its [ct], or -1.
  int WalkPage(int start) {
    // The page is checked as a copy in the window. The index array gives, for each window
    // position, the byte's distance from base, which is where the page begins after
    // SkipToPageStart.
    const char* begin = text_.data();
    const char* end = begin + text_.size();
    const char* source = SkipToPageStart(begin + start, end);
    const int base = static_cast<int>(source - begin);
    std::array<uint8_t, kScriptWindowBytes> window{};
    std::array<int32_t, kScriptWindowBytes> index{};
    const PageFill fill = FillPage(source, end, window.data(), kCharsPerLine, index.data());
    // A position past the filled part maps to the byte after the last one copied.
    auto offsetOf = [&](int w) {
      return base + (w < fill.end ? index[w] : index[fill.end - 1] + 1);
    };
    const auto tooLong = [&] {
      Error(base, "page does not fit the 2048-byte window (it is cut at line " +
                      std::to_string(LineOf(offsetOf(fill.end - 1))) + ")");
    };
    int links = 0;
    bool linksPending = false;
    // Where the page last waited for the player or might have left.
    int lastPause = -1;
    // Inside [if] ... [endif] a leaving tag may be skipped, so the page goes on being checked.
    bool conditional = false;
    // Links that are still waiting for an [s] when the page is left are an error, whichever tag
    // leaves it.
    auto leave = [&](int offset) {
      if (linksPending) Error(offset, "links are not followed by [s]");
    };
    for (int pos = 0;;) {
      const ScriptItem item = ReadScriptItem(window.data(), pos, fill.end);
      const int offset = pos < fill.end ? offsetOf(pos) : static_cast<int>(text_.size());
      switch (item.kind) {
        case ItemKind::kUnclosedTag:
          // An item cut off while source text remains means that the window filled up first, so
          // the page is too long and the tag itself may be fine. The two cases below make the same
          // distinction.
          if (!fill.sourceEnded) {
            tooLong();
            return -1;
          }
          Error(offset, "'[' without ']'");
          return -1;
        case ItemKind::kUnendedLine:
          if (!fill.sourceEnded) {
            tooLong();
            return -1;
          }
          Error(offset, "comment or label line without a line feed");
          return -1;
        case ItemKind::kPageEnd:
          if (!fill.sourceEnded) {
            tooLong();
            return -1;
          }
          leave(offset);
          Error(offset,
                "the text ends without [ct], [jump], [exit], [rodcast], [end] or "
                "[s] after links");
          return -1;
        case ItemKind::kTag:
          break;
        default:
          pos += item.length;
          continue;
      }
      const std::string_view text = WindowText(window.data(), pos, item.length);
      const std::string_view name = item.name;
      // The position moves on before the checks: CheckIf searches from behind its tag, and [ct]
      // finds its own last byte at pos - 1.
      pos += item.length;
      if (text.size() > static_cast<size_t>(kTagTextBytes)) {
        Error(offset, "tag longer than 255 bytes");
      }
      if (FindTagHandler(name) == nullptr) {
        Warning(offset, "unknown tag " + Quoted(text) + " is shown as text");
      } else if (name == "ct") {
        leave(offset);
        // The next page starts two bytes after the tag's last byte: with base 100 and that byte at
        // index 40, at 142. Unlike the other leaving tags, [ct] ends the walk even inside an [if].
        return base + index[pos - 1] + 2;
      } else if (name == "exit" || name == "rodcast" || name == "end") {
        leave(offset);
        lastPause = offset;
        if (!conditional) return -1;
      } else if (name == "s") {
        if (!linksPending) Error(offset, "[s] without links waits for ever");
        lastPause = offset;
        if (!conditional) return -1;
      } else if (name == "l") {
        lastPause = offset;
      } else if (name == "jump") {
        const JumpCheck jump = CheckJump(offset, text);
        // Warns when the target lies between the start of this walk and the jump, with no pause
        // from the target on. For a jump at 180 back to 100, an [l] at 150 prevents the warning,
        // but one at 60 does not, as the loop never passes it again. A jump inside an [if] is
        // exempt, since it may be skipped.
        if (!conditional && jump.pageStartHere >= start && jump.pageStartHere <= offset &&
            lastPause < jump.pageStartHere) {
          Warning(offset,
                  "[jump] returns to its own page with no [l], [s] or leaving tag on the way: "
                  "the page repeats for ever");
        }
        // A jump without a target goes nowhere, so the walk continues after it.
        if (jump.leaves) {
          leave(offset);
          lastPause = offset;
          if (!conditional) return -1;
        }
      } else if (name == "link") {
        CheckLink(offset, text, ++links);
      } else if (name == "endlink") {
        linksPending = true;
      } else if (name == "if") {
        conditional = CheckIf(offset, text, window.data(), pos, fill.end);
      } else if (name == "endif") {
        conditional = false;
      } else if (name == "eval") {
        CheckEval(offset, text);
      } else if (name == "image") {
        const ImageAttributes image = ReadImageAttributes(text);
        // Picture and layer numbers are checked only for images that do not go on the base.
        if (!image.onBase) {
          CheckRange(offset, "picture", image.picture, kPictureSlotCount);
          CheckRange(offset, "layer", image.layer, kLayerCount);
        }
      } else if (name == "playse") {
        CheckRange(offset, "sound effect", ReadSoundNumber(text), kSoundEffectSlotCount);
      } else if (name == "playbgm") {
        CheckRange(offset, "music channel", ReadSoundNumber(text), kMusicChannelCount);
      }
    }
  }

  struct JumpCheck {
    bool leaves = false;     // the jump has a target
    int pageStartHere = -1;  // where it lands when that is in this file
  };

  // Steps are taken in order, and a file step applies to the targets after it: file 3 followed by
  // a label looks for that label in file 3. Only the first target counts, but file numbers after
  // it still get their range check. pageStartHere stays -1 for a jump to another file, which keeps
  // it out of the endless-loop test.
  JumpCheck CheckJump(int offset, std::string_view text) {
    int file = input_.fileNumber;
    JumpCheck jump;
    for (const JumpStep& step : ReadJumpSteps(text)) {
      if (!step.isTarget) {
        CheckRange(offset, "scenario file", step.file, kScenarioSlots);
        file = step.file;
      } else if (!jump.leaves) {
        jump.leaves = true;
        CheckLabelExists(offset, file, step.label, "jump");
        if (file == input_.fileNumber) jump.pageStartHere = FindLabelPageStart(text_, step.label);
      }
    }
    return jump;
  }

  void CheckLink(int offset, std::string_view text, int number) {
    if (number > kLinkSlotCount) Error(offset, "more than 10 links before [s]");
    const auto target = ReadLinkTarget(text);
    if (!target) {
      Error(offset, "[link] needs target=*LABEL");
      return;
    }
    // A link names no file, so its label is looked up in this script.
    CheckLabelExists(offset, input_.fileNumber, *target, "link");
  }

  const LintInput& input_;
  std::string_view text_;
  std::vector<int> lineFeeds_;
  std::set<LintMessage> messages_;
  std::map<int, std::string_view> otherTexts_;
};

}  // namespace

std::vector<LintMessage> LintScenario(const LintInput& input) { return Linter(input).Run(); }

}  // namespace pelmora::tools
