/*
 * Holds the single shared font pointer, which starts out null.
 */
#include "render/text_font.h"

namespace pelmora {

std::unique_ptr<platform::TextFont> g_pFont;

}  // namespace pelmora
