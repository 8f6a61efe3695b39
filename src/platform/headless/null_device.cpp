/*
 * Provides a device's resources without any graphics: textures carry a size, while shader programs
 * and fonts accept calls and do nothing. Images are still decoded, so a picture that fails to
 * decode yields null and a good one reports its decoded dimensions.
 */
#include "platform/headless/null_device.h"

#include "platform/image/decoded_image.h"

namespace pelmora::platform {

namespace {

// A picture's size, and a surface when it is a render target.
class SizedTexture final : public Texture {
 public:
  SizedTexture(int width, int height, bool isTarget)
      : width_(width), height_(height), isTarget_(isTarget) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // The surface is part of the texture, so the pointer is valid only while the texture lives.
  // Pictures return null.
  Surface* SurfaceLevel0() override { return isTarget_ ? &surface_ : nullptr; }

 private:
  int width_, height_;
  bool isTarget_;
  Surface surface_;
};

class NullProgram final : public ShaderProgram {
 public:
  void SetFloats(std::string_view, const float*, int) override {}
  void SetMatrix(std::string_view, const Matrix&) override {}
  void SetSampler(std::string_view, const Texture*, const SamplerState&) override {}
};

class NullFont final : public TextFont {
 public:
  void DrawText(std::string_view, const IntRect&, uint32_t) override {}
};

std::unique_ptr<Texture> TextureOf(const std::optional<DecodedImage>& image) {
  if (!image) return nullptr;
  return std::make_unique<SizedTexture>(image->width, image->height, false);
}

}  // namespace

std::unique_ptr<Texture> NullDevice::CreateRenderTarget(int width, int height, TargetFormat) {
  // The flag makes SurfaceLevel0 return a surface; the requested format is ignored.
  return std::make_unique<SizedTexture>(width, height, true);
}

std::unique_ptr<ShaderProgram> NullDevice::CreateShaderProgram(std::string_view, std::string_view,
                                                               std::string&) {
  // The sources are not looked at and the error text stays untouched, so any source gives a
  // program.
  return std::make_unique<NullProgram>();
}

std::unique_ptr<Texture> NullDevice::CreateTextureFromMemory(const void* data, size_t size,
                                                             TextureFormat format,
                                                             uint32_t colorKey) {
  // Format and key go to the decoder; the decoded image is dropped on return, as the texture keeps
  // just the size.
  return TextureOf(DecodeImage(data, size, format, colorKey));
}

std::unique_ptr<Texture> NullDevice::CreateTextureFromFile(const char* path) {
  return TextureOf(DecodeImageFile(path));
}

std::unique_ptr<TextFont> NullDevice::CreateTextFont(const FontDesc&) {
  return std::make_unique<NullFont>();
}

}  // namespace pelmora::platform
