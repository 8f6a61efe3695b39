/*
 * Works out a message box without drawing it. The UTF-8 text becomes code points, is broken into
 * lines measured in half-width cells and is trimmed to the height; the rectangles are then stacked
 * downwards from the title bar. The order matters, because the width depends on the trimmed lines
 * and title, and the button's place on how many lines remain.
 */
#include "platform/message_box/message_box_layout.h"

#include <algorithm>

namespace pelmora::platform {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';
constexpr char32_t kEllipsis = U'…';
constexpr int kPadding = 16;
constexpr int kMinimumWidth = 320;
constexpr int kButtonWidth = 96;

// The number of bytes of the sequence a lead byte starts, 0 for no lead byte.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 would pass U+10FFFF, so
  // they get 0 just as continuation bytes do.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

int Cells(const std::u32string& line) {
  int cells = 0;
  for (const char32_t c : line) cells += CellsOf(c);
  return cells;
}

// Cuts the line so that it and a trailing "…" fit in maxCells.
std::u32string WithEllipsis(std::u32string line, int maxCells) {
  while (!line.empty() && Cells(line) + CellsOf(kEllipsis) > maxCells) line.pop_back();
  // The ellipsis takes two cells, so a limit of 10 leaves 8 for the text.
  return line + kEllipsis;
}

std::vector<std::u32string> BreakLines(const std::u32string& text, int maxCells) {
  // There is at least one line, even for empty text, so back() is valid throughout.
  std::vector<std::u32string> lines(1);
  int cells = 0;
  for (char32_t c : text) {
    if (c == U'\r') continue;
    if (c == U'\n') {
      lines.emplace_back();
      cells = 0;
      continue;
    }
    // Replaced before measuring, so a tab counts as one cell and can serve as a break.
    if (c == U'\t' || c < 0x20) c = U' ';
    if (cells + CellsOf(c) > maxCells) {
      // Latin words move whole to the next line; Japanese breaks anywhere.
      const size_t space = lines.back().rfind(U' ');
      std::u32string carried;
      // A space at index 0 is no break point, as it would leave an empty line behind. With 8
      // cells, "press the" overflows at the "e": the line shrinks to "press" and "th" is carried
      // over to receive it.
      if (space != std::u32string::npos && space > 0) {
        carried = lines.back().substr(space + 1);
        lines.back().resize(space);
      }
      lines.push_back(carried);
      cells = Cells(carried);
    }
    lines.back() += c;
    cells += CellsOf(c);
  }
  return lines;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = SequenceLength(lead);
    // A sequence cut off by the end of the text is also refused here, before the loop below could
    // read past it.
    if (length == 0 || i + length > utf8.size()) {
      out += kReplacement;
      ++i;
      continue;
    }
    // The mask strips the length marker from the lead. For E3 81 82 it is 0x0F, leaving 3, and the
    // two six-bit steps give 0xC1 and then U+3042.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = valid && (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (!valid || overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      // Stepping one byte, not the whole length, keeps what follows a broken lead: E3 41 42 gives
      // U+FFFD, "A", "B".
      out += kReplacement;
      ++i;
      continue;
    }
    out += c;
    i += length;
  }
  return out;
}

// The half-width katakana block counts as one cell along with ASCII. Drawing advances by this same
// count, so measured and drawn widths agree.
int CellsOf(char32_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 2; }

MessageBoxLayout LayOutMessageBox(std::string_view caption, std::string_view text, int maxWidth,
                                  int maxHeight, BoxFontGrid grid) {
  MessageBoxLayout box;
  const int titleHeight = grid.lineHeight + kPadding / 2;
  const int buttonHeight = grid.lineHeight + kPadding / 2;
  // For a width of 640 and 12-pixel cells, (640 - 32) / 12 gives 50 cells.
  const int maxCells = std::max(1, (maxWidth - 2 * kPadding) / grid.cellWidth);
  // The three paddings lie above the body, between body and button, and below the button. With
  // 24-pixel lines this is 32 + 48 + 32 = 112, so a height of 480 has room for 15 lines.
  const int fixedHeight = titleHeight + 3 * kPadding + buttonHeight;
  const int maxLines = std::max(1, (maxHeight - fixedHeight) / grid.lineHeight);

  box.lines = BreakLines(DecodeUtf8(text), maxCells);
  if (static_cast<int>(box.lines.size()) > maxLines) {
    box.lines.resize(static_cast<size_t>(maxLines));
    box.lines.back() = WithEllipsis(box.lines.back(), maxCells);
  }
  box.title = DecodeUtf8(caption);
  if (Cells(box.title) > maxCells) box.title = WithEllipsis(box.title, maxCells);

  int widestCells = Cells(box.title);
  for (const std::u32string& line : box.lines) widestCells = std::max(widestCells, Cells(line));
  // The upper limit is applied last, so where less than 320 is available the box gives up its
  // minimum width.
  box.width = std::min(std::max(kMinimumWidth, widestCells * grid.cellWidth + 2 * kPadding),
                       std::max(maxWidth, 1));
  const int bodyHeight = static_cast<int>(box.lines.size()) * grid.lineHeight;
  box.height = fixedHeight + bodyHeight;
  box.titleBar = {0, 0, box.width, titleHeight};
  box.body = {kPadding, titleHeight + kPadding, box.width - 2 * kPadding, bodyHeight};
  box.okButton = {(box.width - kButtonWidth) / 2, box.body.y + bodyHeight + kPadding, kButtonWidth,
                  buttonHeight};
  return box;
}

}  // namespace pelmora::platform
