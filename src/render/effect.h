#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/graphics_device.h"
#include "core/math_types.h"

namespace pelmora {

// One technique of an effect: its single pass P0 runs `vertexFunction` (none:
// pre-transformed screen quads) and `pixelFunction`; the depth states it sets
// (none: the device's stay).
struct TechniqueDesc {
  const char* name;
  const char* vertexFunction;
  const char* pixelFunction;
  std::optional<bool> depthTest;
  std::optional<bool> depthWrite;
};

// A sampler of the source and the texture parameter it reads.
struct SamplerDesc {
  const char* sampler;
  const char* texture;
  platform::SamplerState state;
};

struct EffectDesc {
  int resource;
  std::span<const TechniqueDesc> techniques;
  std::span<const SamplerDesc> samplers;
};

// A compiled effect: named parameters shared by its techniques (a value stays
// until changed; unset values are zero), one program per technique, and the
// technique's render states for the length of a pass. Begin saves the device's
// render states and End puts them back.
class Effect {
 public:
  // Null, with the compiler's log in `errors`, when a technique does not build.
  static std::unique_ptr<Effect> Compile(const EffectDesc& desc, std::string_view source,
                                         std::string& errors);
  ~Effect();

  void SetMatrix(std::string_view name, const Matrix& value);
  void SetVector(std::string_view name, const Vector4& value);
  void SetFloatArray(std::string_view name, const float* values, int count);
  void SetFloat(std::string_view name, float value);
  void SetTexture(std::string_view name, const platform::Texture* texture);
  // The four floats last set under `name` (zeros when unset).
  Vector4 GetVector(std::string_view name) const;
  // False (and the technique unchanged) for a name the effect does not have.
  bool SetTechnique(std::string_view name);
  const char* CurrentTechnique() const;

  // The pass count of the current technique.
  int Begin();
  void BeginPass(int pass);
  void EndPass();
  void End();

 private:
  struct Parameter;
  struct Technique;
  Effect() = default;
  Parameter& Find(std::string_view name);
  void Upload(Technique& technique);

  std::span<const SamplerDesc> samplers_;
  std::vector<Parameter> parameters_;
  std::vector<Technique> techniques_;
  size_t current_ = 0;
  uint64_t version_ = 0;
  platform::RenderStates saved_;
};

}  // namespace pelmora
