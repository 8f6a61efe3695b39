#include "render/effect_compiler.h"

#include <string>

#include "core/messages.h"
#include "core/services.h"
#include "render/effect_catalogue.h"
#include "render/effect_sources.h"
#include "render/render_context.h"

namespace pelmora {

bool CompileEffects() {
  for (const EffectDesc& desc : EffectCatalogue()) {
    std::string errors;
    std::unique_ptr<Effect> effect = Effect::Compile(desc, EffectSource(desc.resource), errors);
    if (!effect) {
      // The message names no effect; the compiler's log is for whoever runs the game.
      platform::Log("effect " + std::to_string(desc.resource) + ": " + errors);
      ShowMessage("", "プログラマブルシェーダ失敗");
      return false;
    }
    *EffectSlot(desc.resource) = std::move(effect);
  }
  return true;
}

}  // namespace pelmora
