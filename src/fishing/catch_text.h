#pragma once

namespace pelmora {

inline constexpr int kFullWidthNumberBytes = 256;
inline constexpr int kCatchTextBytes = 512;
// Longer fish names are cut, at a whole character, so the text keeps its tags.
inline constexpr int kCatchNameBytes = 256;

// `value` in decimal with its digits and minus sign as Shift-JIS full-width characters.
void FullWidthNumber(int value, char (&out)[kFullWidthNumberBytes]);

// The script line that shows the catch: the fish picture, its name and weight,
// the catch sound, a click wait and the way back to the field. A null name
// counts as empty.
void FormatCatchText(const char* name, int weight, char (&text)[kCatchTextBytes]);

}  // namespace pelmora
