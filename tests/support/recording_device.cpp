/*
 * Copies each DrawPrimitiveUp call into draws, together with the texture last set at stage 0, and
 * lets a test make the creation calls fail. Requests that are not refused go on to NullDevice, and
 * programsCreated counts just the shader requests passed on.
 */
#include "support/recording_device.h"

namespace pelmora::testing {

namespace {

// Lists use separate vertices, 2 per line or 3 per triangle. The remaining types count like a
// triangle strip or fan, where 2 triangles share 4 vertices.
size_t VerticesOf(platform::PrimitiveType type, int count) {
  switch (type) {
    case platform::PrimitiveType::kLineList:
      return static_cast<size_t>(count) * 2;
    case platform::PrimitiveType::kTriangleList:
      return static_cast<size_t>(count) * 3;
    default:
      return static_cast<size_t>(count) + 2;
  }
}

}  // namespace

void RecordingDevice::DrawPrimitiveUp(platform::PrimitiveType type, int primitiveCount,
                                      const void* vertices, size_t stride) {
  // The bytes are copied, so a recorded draw outlives the caller's buffer.
  const auto* bytes = static_cast<const uint8_t*>(vertices);
  draws.push_back({type, primitiveCount, texture_,
                   std::vector<uint8_t>(bytes, bytes + VerticesOf(type, primitiveCount) * stride)});
}

std::unique_ptr<platform::Texture> RecordingDevice::CreateRenderTarget(
    int width, int height, platform::TargetFormat format) {
  for (const platform::TargetFormat refused : refusedFormats) {
    if (refused == format) return nullptr;
  }
  return NullDevice::CreateRenderTarget(width, height, format);
}

std::unique_ptr<platform::ShaderProgram> RecordingDevice::CreateShaderProgram(
    std::string_view vertexSource, std::string_view fragmentSource, std::string& errors) {
  if (failShaders) {
    errors = "refused";
    return nullptr;
  }
  ++programsCreated;
  return NullDevice::CreateShaderProgram(vertexSource, fragmentSource, errors);
}

}  // namespace pelmora::testing
