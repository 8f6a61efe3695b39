/*
 * Constant tables that say how each effect is put together: its techniques, the shader functions
 * they run, and the texture parameter behind each sampler. The entries hold spans over arrays with
 * static storage, so a description stays valid for the whole run. CompileEffects walks the
 * catalogue from the front and stores each result through EffectSlot, so an entry added here also
 * needs a case there.
 */
#include "render/effect_catalogue.h"

namespace pelmora {

namespace {

using platform::SamplerState;
using platform::TextureAddress;
using platform::TextureFilter;

constexpr SamplerState kLinear{TextureFilter::kLinear, TextureAddress::kWrap};
constexpr SamplerState kPoint{TextureFilter::kPoint, TextureAddress::kWrap};
constexpr SamplerState kPointClamp{TextureFilter::kPoint, TextureAddress::kClamp};

// A technique that leaves the device's depth states alone.
constexpr TechniqueDesc Plain(const char* name, const char* vertex, const char* pixel) {
  return {name, vertex, pixel, std::nullopt, std::nullopt};
}

// A pixel shader over a screen quad that covers its target whatever the depth buffer holds.
constexpr TechniqueDesc ScreenPass(const char* name, const char* pixel) {
  return {name, nullptr, pixel, false, false};
}

const TechniqueDesc kBasicTechniques[] = {Plain("Basic", "BasicVS", "BasicPS")};
const SamplerDesc kBasicSamplers[] = {{"MeshSmp", "MeshTex", kLinear}};

const TechniqueDesc kShadowTechniques[] = {
    Plain("Shadow", "ShadowVS", "ShadowPS"),
    Plain("Scene", "SceneVS", "ScenePS"),
    Plain("SceneNoShadow", "SceneVS", "SceneNoShadowPS"),
};
// Point filtering returns the stored depths unblended, and clamping keeps a lookup outside the map
// from wrapping round to the opposite edge.
const SamplerDesc kShadowSamplers[] = {
    {"MeshSmp", "MeshTex", kLinear},
    {"ShadowSmp", "ShadowTex", kPointClamp},
};

const TechniqueDesc kWaterTechniques[] = {
    Plain("Wave", "WaveVS", "WavePS"),
    ScreenPass("Height", "HeightPS"),
    ScreenPass("Normal", "NormalPS"),
    ScreenPass("ShowHeight", "ShowHeightPS"),
    ScreenPass("ShowVelocity", "ShowVelocityPS"),
};
const SamplerDesc kWaterSamplers[] = {
    {"MeshSmp", "MeshTex", kLinear},
    {"HeightSmp", "HeightTex", kPoint},
    {"NormalSmp", "NormalTex", kPoint},
};

// Fade has no vertex function, like a ScreenPass, but goes through Plain, so the device's own
// depth states stay in force while it runs.
const TechniqueDesc kFadeTechniques[] = {
    Plain("Basic", "BasicVS", "BasicPS"),
    Plain("Fade", nullptr, "FadePS"),
};
const SamplerDesc kFadeSamplers[] = {
    {"MeshSmp", "MeshTex", kLinear},
    {"Tex0Smp", "Tex0", kLinear},
    {"Tex1Smp", "Tex1", kLinear},
};

// With depth writes off, a flame quad cannot hide one drawn after it; the depth test stays as the
// device has it.
const TechniqueDesc kSmokeTechniques[] = {{"Smoke", "SmokeVS", "SmokePS", std::nullopt, false}};
const SamplerDesc kSmokeSamplers[] = {{"TexSmp", "Tex", kLinear}};

const EffectDesc kCatalogue[] = {
    {100, kBasicTechniques, kBasicSamplers}, {101, kShadowTechniques, kShadowSamplers},
    {120, kWaterTechniques, kWaterSamplers}, {130, kFadeTechniques, kFadeSamplers},
    {131, kSmokeTechniques, kSmokeSamplers},
};

}  // namespace

std::span<const EffectDesc> EffectCatalogue() { return kCatalogue; }

}  // namespace pelmora
