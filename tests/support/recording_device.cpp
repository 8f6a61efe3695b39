#include "support/recording_device.h"

#include "platform/image/decoded_image.h"

namespace pelmora::testing {

namespace {

class DecodedTexture final : public platform::Texture {
 public:
  DecodedTexture(int width, int height, bool isTarget = false)
      : width_(width), height_(height), isTarget_(isTarget) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  platform::Surface* SurfaceLevel0() override { return isTarget_ ? &surface_ : nullptr; }

 private:
  int width_, height_;
  bool isTarget_;
  platform::Surface surface_;
};

class SilentProgram final : public platform::ShaderProgram {
 public:
  void SetFloats(std::string_view, const float*, int) override {}
  void SetMatrix(std::string_view, const Matrix&) override {}
  void SetSampler(std::string_view, const platform::Texture*,
                  const platform::SamplerState&) override {}
};

class SilentFont final : public platform::TextFont {
 public:
  void DrawText(std::string_view, const IntRect&, uint32_t) override {}
};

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
  const auto* bytes = static_cast<const uint8_t*>(vertices);
  draws.push_back({type, primitiveCount, texture_,
                   std::vector<uint8_t>(bytes, bytes + VerticesOf(type, primitiveCount) * stride)});
}

std::unique_ptr<platform::Texture> RecordingDevice::CreateTextureFromMemory(
    const void* data, size_t size, platform::TextureFormat format, uint32_t colorKey) {
  const auto image = platform::DecodeImage(data, size, format, colorKey);
  if (!image) return nullptr;
  return std::make_unique<DecodedTexture>(image->width, image->height);
}

std::unique_ptr<platform::Texture> RecordingDevice::CreateTextureFromFile(const char* path) {
  const auto image = platform::DecodeImageFile(path);
  if (!image) return nullptr;
  return std::make_unique<DecodedTexture>(image->width, image->height);
}

std::unique_ptr<platform::Texture> RecordingDevice::CreateRenderTarget(
    int width, int height, platform::TargetFormat format) {
  for (const platform::TargetFormat refused : refusedFormats) {
    if (refused == format) return nullptr;
  }
  return std::make_unique<DecodedTexture>(width, height, true);
}

std::unique_ptr<platform::ShaderProgram> RecordingDevice::CreateShaderProgram(std::string_view,
                                                                              std::string_view,
                                                                              std::string& errors) {
  if (failShaders) {
    errors = "refused";
    return nullptr;
  }
  ++programsCreated;
  return std::make_unique<SilentProgram>();
}

std::unique_ptr<platform::TextFont> RecordingDevice::CreateTextFont(const platform::FontDesc&) {
  return std::make_unique<SilentFont>();
}

}  // namespace pelmora::testing
