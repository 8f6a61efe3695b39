/*
 * Scans scenario text for label markers and finds a name by walking from label to label.
 */
#include "scenario/script_labels.h"

namespace pelmora {

bool NextLabel(std::string_view text, int from, LabelLine& label) {
  const int size = static_cast<int>(text.size());
  for (int k = from; k < size; ++k) {
    if (text[k] != '*' || (k > 0 && text[k - 1] == '=')) continue;
    int end = k + 1;
    while (end < size && text[end] != '\n' && text[end] != '|') ++end;
    int nameEnd = end;
    // The byte before the line feed is dropped as the CR: "*ab\r\n" at offset 0 gives the name
    // "ab" and the page start 5.
    if (end < size && text[end] == '\n' && nameEnd > k + 1) --nameEnd;
    label.marker = k;
    label.name = text.substr(static_cast<size_t>(k + 1), static_cast<size_t>(nameEnd - k - 1));
    label.pageStart = end < size ? end + 1 : size;
    return true;
  }
  return false;
}

int FindLabelPageStart(std::string_view text, std::string_view name) {
  LabelLine label;
  for (int from = 0; NextLabel(text, from, label); from = label.pageStart) {
    if (label.name == name) return label.pageStart;
  }
  return -1;
}

}  // namespace pelmora
