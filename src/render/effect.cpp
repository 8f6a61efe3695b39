/*
 * Keeps named shader parameters and compiled techniques, and sends a technique's program only what
 * changed since its last upload. The setters just store a value and stamp it with the next
 * version_; Upload, called from BeginPass, compares that stamp with the technique's own mark. A
 * draw needs the order Begin, BeginPass, draw call, EndPass, End: Begin saves the device's render
 * states and End puts them back.
 */
#include "render/effect.h"

#include <algorithm>

#include "core/services.h"

namespace pelmora {

struct Effect::Parameter {
  std::string name;
  bool isMatrix = false;
  Matrix matrix;
  float values[4] = {};
  int count = 0;
  const platform::Texture* texture = nullptr;
  uint64_t version = 0;  // when it last changed
};

struct Effect::Technique {
  // Points at the description given to Compile, which must outlive the effect.
  const TechniqueDesc* desc;
  std::unique_ptr<platform::ShaderProgram> program;
  uint64_t uploaded = 0;  // parameters changed after this are sent at the next pass
};

namespace {

// Each stage is built from the whole source; the added main only picks the entry function, so the
// source itself must not define a main.
std::string StageSource(std::string_view source, const char* function) {
  std::string text(source);
  text += "\nvoid main() { ";
  text += function;
  text += "(); }\n";
  return text;
}

}  // namespace

// Defaulted here because Parameter and Technique are complete types only from this point on.
Effect::~Effect() = default;

std::unique_ptr<Effect> Effect::Compile(const EffectDesc& desc, std::string_view source,
                                        std::string& errors) {
  if (source.empty()) {
    errors = "no source";
    return nullptr;
  }
  std::unique_ptr<Effect> effect(new Effect);
  effect->samplers_ = desc.samplers;
  for (const TechniqueDesc& technique : desc.techniques) {
    const std::string vertex =
        technique.vertexFunction ? StageSource(source, technique.vertexFunction) : std::string();
    auto program = platform::Device().CreateShaderProgram(
        vertex, StageSource(source, technique.pixelFunction), errors);
    // One technique that fails to build rejects the whole effect.
    if (!program) return nullptr;
    effect->techniques_.push_back({&technique, std::move(program)});
  }
  return effect;
}

// Adds the parameter on first use, so a misspelt name is stored as a new parameter and raises no
// error here.
Effect::Parameter& Effect::Find(std::string_view name) {
  for (Parameter& parameter : parameters_) {
    if (parameter.name == name) return parameter;
  }
  parameters_.push_back({});
  parameters_.back().name = name;
  return parameters_.back();
}

void Effect::SetMatrix(std::string_view name, const Matrix& value) {
  Parameter& parameter = Find(name);
  parameter.isMatrix = true;
  parameter.matrix = value;
  parameter.version = ++version_;
}

void Effect::SetVector(std::string_view name, const Vector4& value) {
  const float values[4] = {value.x, value.y, value.z, value.w};
  SetFloatArray(name, values, 4);
}

void Effect::SetFloatArray(std::string_view name, const float* values, int count) {
  Parameter& parameter = Find(name);
  parameter.count = std::min(count, 4);
  // Cleared first so that a shorter value leaves nothing of a longer one: after four floats,
  // SetFloat with 2 reads back through GetVector as 2, 0, 0, 0.
  std::fill(std::begin(parameter.values), std::end(parameter.values), 0.0f);
  std::copy_n(values, parameter.count, parameter.values);
  parameter.version = ++version_;
}

void Effect::SetFloat(std::string_view name, float value) { SetFloatArray(name, &value, 1); }

void Effect::SetTexture(std::string_view name, const platform::Texture* texture) {
  Parameter& parameter = Find(name);
  parameter.texture = texture;
  parameter.version = ++version_;
}

Vector4 Effect::GetVector(std::string_view name) const {
  for (const Parameter& parameter : parameters_) {
    if (parameter.name == name) {
      const float* v = parameter.values;
      return {v[0], v[1], v[2], v[3]};
    }
  }
  return {};
}

bool Effect::SetTechnique(std::string_view name) {
  for (size_t i = 0; i < techniques_.size(); ++i) {
    if (name == techniques_[i].desc->name) {
      current_ = i;
      return true;
    }
  }
  // An unknown name leaves the current technique selected.
  return false;
}

const char* Effect::CurrentTechnique() const { return techniques_[current_].desc->name; }

int Effect::Begin() {
  saved_ = platform::Device().GetRenderStates();
  return 1;
}

void Effect::Upload(Technique& technique) {
  platform::ShaderProgram& program = *technique.program;
  for (const Parameter& parameter : parameters_) {
    // Each technique has its own program and its own mark. If one last uploaded at version 7 and
    // another at 4, a parameter changed at 6 is skipped for the first and still sent to the
    // second.
    if (parameter.version <= technique.uploaded) continue;
    if (parameter.isMatrix) {
      program.SetMatrix(parameter.name, parameter.matrix);
    } else if (parameter.count > 0) {
      program.SetFloats(parameter.name, parameter.values, parameter.count);
    }
    // A parameter that holds only a texture has count 0 and sends no floats above. The same
    // texture may feed several samplers, so the loop goes on after a match.
    for (const SamplerDesc& sampler : samplers_) {
      if (parameter.name == sampler.texture) {
        program.SetSampler(sampler.sampler, parameter.texture, sampler.state);
      }
    }
  }
  technique.uploaded = version_;
}

void Effect::BeginPass(int) {
  Technique& technique = techniques_[current_];
  Upload(technique);
  platform::RenderStates states = platform::Device().GetRenderStates();
  // A technique that gives no depth setting takes over the one the device has now.
  states.depthTest = technique.desc->depthTest.value_or(states.depthTest);
  states.depthWrite = technique.desc->depthWrite.value_or(states.depthWrite);
  platform::Device().SetRenderStates(states);
  platform::Device().SetShaderProgram(technique.program.get());
}

void Effect::EndPass() { platform::Device().SetShaderProgram(nullptr); }

void Effect::End() { platform::Device().SetRenderStates(saved_); }

}  // namespace pelmora
