/*
 * Carries out the tags of a page. A table pairs each tag name with a handler and with what becomes
 * of the tag's bytes, and small readers turn the tag's text into values for the handlers. The
 * handlers act on shared state: the window and its step position, the layers, the link slots and
 * the current file. They count on g_scriptPos already standing just past the tag's `]`, because
 * [ct], [if] and [link] measure from there.
 */
#include "scenario/script_tags.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/quit_request.h"
#include "core/screen.h"
#include "data/picture_slots.h"
#include "render/screen_quad.h"
#include "scenario/expressions.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_engine.h"
#include "scenario/script_items.h"
#include "scenario/script_state.h"
#include "scenario/tag_tokenizer.h"
#include "sound/sound_front_end.h"

namespace pelmora {

namespace {

bool InTable(int index, int size) { return index >= 0 && index < size; }

std::string_view WithoutBracket(std::string_view text) {
  return text.ends_with(']') ? text.substr(0, text.size() - 1) : text;
}

void WaitForClick(std::string_view text) {
  RemoveScriptBytes(static_cast<int>(text.size()), false);
  // [endlink] sets g_linksPending, so an [l] after it leaves g_scriptRunning as it is.
  if (g_linksPending == 0) g_scriptRunning = 0;
  PlaceClickIcon();
}

void NextPage(std::string_view) {
  const int close = g_scriptPos - 1;
  // The byte after [ct], normally the CR of its line end, is passed over.
  ++g_scriptPos;
  // The count of removed bytes leaves out [l], one byte of every comment line and
  // escape, and the line feeds the fill inserted, so it drifts from the source as
  // a page grows; the window's source map gives the place right after [ct].
  g_scriptSkipCount = g_scriptSourceIndex[close] + 2 - g_scriptPos;
  // The fill advances the source by g_scriptSkipCount + g_scriptPos, so the g_scriptPos subtracted
  // above cancels out: a `]` at source offset 120 starts the new page at 122.
  FillScriptWindow();
}

void ShowImage(std::string_view text) {
  const ImageAttributes image = ReadImageAttributes(text);
  // A number outside its table must stop here, since both are used as indexes below.
  if (image.onBase || !InTable(image.picture, kPictureSlotCount) ||
      !InTable(image.layer, kLayerCount)) {
    return;
  }
  const PictureSlot& picture = g_pictureSlots[image.picture];
  // Centring replaces only the left edge; a picture wider than the screen gets a negative one and
  // sticks out on both sides.
  const int left = image.centered ? (kScreenWidth - picture.width) / 2 : image.left;
  PictureLayer& layer = g_layers[image.layer];
  SetScreenQuadRect(layer.quad, 0, 0, static_cast<float>(picture.width),
                    static_cast<float>(picture.height));
  MoveScreenQuad(layer.quad, static_cast<float>(left), static_cast<float>(image.top), 0);
  layer.picture = image.picture;
  layer.visible = 1;
}

void PlaySe(std::string_view text) { PlaySoundEffect(ReadSoundNumber(text)); }
// A channel that holds no track leaves the music as it is.
void PlayMusic(std::string_view text) {
  const int channel = ReadSoundNumber(text);
  if (IsMusicLoaded(channel)) PlayBgm(channel);
}
void StopMusic(std::string_view) { StopBgm(); }

void Jump(std::string_view text) {
  // The source goes back to the start of the current file first, so a jump
  // without a target keeps its page and only moves where the next [ct] reads.
  SetScriptSourceToFile(g_currentScenario);
  // File numbers before the first target choose the file its label is looked up in; a file number
  // after it points the source at that file's start again.
  bool jumped = false;
  for (const JumpStep& step : ReadJumpSteps(text)) {
    if (step.isTarget) {
      if (jumped) continue;
      jumped = true;
      // A missing label has already stopped the passage, so the remaining steps must not change
      // the file or the source any more.
      if (!FindLabel(step.label)) return;
    } else if (InTable(step.file, kScenarioSlots)) {
      g_currentScenario = step.file;
      SetScriptSourceToFile(step.file);
    }
  }
}

// Two-byte characters from `pos` up to the next tag: the width of a link's text.
int LinkCharacters(int pos) {
  int characters = 0;
  while (pos < g_scriptPageEnd && g_scriptWindow[pos] != '[') {
    if (g_scriptWindow[pos] >= 0x80) {
      ++characters;
      pos += 2;
    } else {
      ++pos;
    }
  }
  return characters;
}

void BeginLink(std::string_view text) {
  // g_linkCount is the index of the next unused slot; once all slots are taken, further links on
  // the page get no rectangle.
  if (!InTable(g_linkCount, kLinkSlotCount)) return;
  LinkSlot& slot = g_linkSlots[g_linkCount];
  if (const std::optional<std::string_view> target = ReadLinkTarget(text)) {
    // One byte is kept for the terminating 0, so a longer label is cut to 255 bytes.
    const size_t size = std::min<size_t>(target->size(), kLinkLabelBytes - 1);
    std::memcpy(slot.label, target->data(), size);
    slot.label[size] = 0;
  }
  const float top = static_cast<float>(kTextRect.top + kLineHeight * g_textLine);
  const int columns = g_textColumn + LinkCharacters(g_scriptPos);
  SetScreenQuadRect(slot.quad, static_cast<float>(kTextRect.left), top,
                    static_cast<float>(kTextRect.left + kDoubleByteCellWidth * columns),
                    top + static_cast<float>(kLineHeight));
  slot.active = 1;
  ++g_linkCount;
}

void EndLink(std::string_view) {
  g_textColumn = 0;
  g_linksPending = 1;
}

void StopForLinks(std::string_view) { g_scriptStopped = 1; }

void Eval(std::string_view text) {
  TagTokenizer tokens(WithoutBracket(text));
  RunEval(ReadEvalTag(tokens));
}

void If(std::string_view text) {
  const int length = static_cast<int>(text.size());
  TagTokenizer tokens(WithoutBracket(text));
  const Condition condition = EvaluateCondition(ReadIfTag(tokens));
  // An invalid condition counts as one that holds: only the [if] tag goes, the text after it is
  // shown, and the [endif] is later removed as a tag of its own.
  if (!condition.valid || condition.holds) {
    RemoveScriptBytes(length, true);
    return;
  }
  const int open = g_scriptPos - length;
  const int close = FindEndifClose(g_scriptWindow, g_scriptPos, g_scriptPageEnd);
  if (close < 0) {
    StopPassage("[if] に対応する [endif] がページにありません。");
    return;
  }
  // The position moves past [endif] first, because RemoveScriptBytes takes the bytes just before
  // it. A 12-byte [if] at 100 with the closing `]` at 180 sets the position to 181 and removes 81
  // bytes, 100 through 180.
  g_scriptPos = close + 1;
  RemoveScriptBytes(close + 1 - open, true);
}

void Nothing(std::string_view) {}
void Exit(std::string_view) { ReturnToField(); }
void CastRod(std::string_view) { StartRodcast(); }
void EndProgram(std::string_view) {
  g_storyEnded = true;
  PostQuitMessage();
}

// kKept belongs to the tags that hand over to another page or scene: after [ct] or [jump] the
// window and g_scriptPos may already be those of a new page, and removing the tag's length there
// would cut the wrong bytes.
constexpr TagHandler kHandlers[] = {
    {"l", WaitForClick, TagBytes::kByHandler},
    {"ct", NextPage, TagBytes::kKept},
    {"image", ShowImage, TagBytes::kRemoved},
    {"playse", PlaySe, TagBytes::kRemoved},
    {"playbgm", PlayMusic, TagBytes::kRemoved},
    {"stopbgm", StopMusic, TagBytes::kRemoved},
    {"jump", Jump, TagBytes::kKept},
    {"link", BeginLink, TagBytes::kRemoved},
    {"endlink", EndLink, TagBytes::kRemoved},
    {"s", StopForLinks, TagBytes::kRemoved},
    {"eval", Eval, TagBytes::kRemoved},
    {"if", If, TagBytes::kByHandler},
    {"endif", Nothing, TagBytes::kRemoved},
    {"exit", Exit, TagBytes::kKept},
    {"rodcast", CastRod, TagBytes::kKept},
    {"end", EndProgram, TagBytes::kRemoved},
};

}  // namespace

// The result points into the constant table, so it stays valid for the whole run.
const TagHandler* FindTagHandler(std::string_view name) {
  for (const TagHandler& handler : kHandlers) {
    if (handler.name == name) return &handler;
  }
  return nullptr;
}

ImageAttributes ReadImageAttributes(std::string_view text) {
  TagTokenizer tokens(text);
  ImageAttributes image;
  tokens.Next();
  image.picture = ReadInt(tokens.Next());
  // A name not known here is passed over one token at a time.
  for (std::string_view t = tokens.Next(); !t.empty(); t = tokens.Next()) {
    if (t == "layer") {
      const std::string_view value = tokens.Next();
      if (value == "base") {
        image.onBase = true;
        return image;
      }
      image.layer = ReadInt(value);
    } else if (t == "left") {
      image.left = ReadInt(tokens.Next());
      // An explicit left cancels an earlier pos=center, and a later pos=center sets it again.
      image.centered = false;
    } else if (t == "top") {
      image.top = ReadInt(tokens.Next());
    } else if (t == "pos") {
      if (tokens.Next() == "center") image.centered = true;
    }
  }
  return image;
}

// A tag without a number gives 0, as ReadInt does for an empty token.
int ReadSoundNumber(std::string_view text) {
  TagTokenizer tokens(text);
  tokens.Next();
  return ReadInt(tokens.Next());
}

// The result is a view into `text`, which is why BeginLink copies it into the slot.
std::optional<std::string_view> ReadLinkTarget(std::string_view text) {
  constexpr size_t kAttributeStart = 6;  // after "[link "
  if (text.size() <= kAttributeStart) return std::nullopt;
  const size_t equals = text.find('=', kAttributeStart);
  if (equals == std::string_view::npos ||
      text.substr(kAttributeStart, equals - kAttributeStart) != "target") {
    return std::nullopt;
  }
  // Passes over the `=` and the marker after it, so "[link target=*shop]" gives "shop". The limit
  // keeps substr from throwing when the text ends at the `=`.
  const size_t nameStart = std::min(equals + 2, text.size());
  const size_t close = text.find(']', nameStart);
  const size_t nameEnd = close == std::string_view::npos ? text.size() : close;
  return text.substr(nameStart, nameEnd - nameStart);
}

std::vector<JumpStep> ReadJumpSteps(std::string_view text) {
  TagTokenizer tokens(text);
  std::vector<JumpStep> steps;
  tokens.Next();
  for (std::string_view t = tokens.Next(); !t.empty(); t = tokens.Next()) {
    JumpStep step;
    if (t == "target") {
      // Only spaces and quotes end the value here, so a quoted "*NAME" comes out as *NAME.
      std::string_view value = tokens.Next(kQuoteDelimiters);
      // The label marker `*` is not part of the name.
      if (!value.empty()) value.remove_prefix(1);
      step.isTarget = true;
      // Copied into a string, because the token points into the tokenizer's buffer, which is gone
      // when this function returns.
      step.label = value;
    } else {
      step.file = ReadInt(t);
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

}  // namespace pelmora
