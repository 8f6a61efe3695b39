/*
 * Holds the one shared copy of the page, layer and link state; the plain numbers and pointers
 * start at zero.
 */
#include "scenario/script_state.h"

namespace pelmora {

int g_currentScenario;
bool g_storyEnded = false;
const char* g_pScriptSource;
uint8_t g_scriptWindow[kScriptWindowBytes];
int g_scriptPos;
int g_scriptSkipCount;
int g_textColumn;
int g_textLine;
int g_charsPerLine;
PictureLayer g_layers[kLayerCount];
LinkSlot g_linkSlots[kLinkSlotCount];
int g_linkCount;
ScreenQuad g_clickIcon;

}  // namespace pelmora
