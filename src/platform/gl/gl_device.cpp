#include "platform/gl/gl_device.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/gl/gl_program.h"
#include "platform/gl/gl_text_font.h"
#include "platform/image/decoded_image.h"

namespace pelmora::platform {

namespace {

constexpr const char* kScreenVertexShader = R"(#version 330 core
layout(location = 0) in vec4 aPosition;  // pixels x, y, depth z, rhw
layout(location = 1) in vec4 aColour;    // bytes B, G, R, A of an ARGB word
layout(location = 2) in vec2 aUv;
uniform vec2 uScreenSize;
out vec4 vColour;
out vec2 vUv;
void main() {
  vec2 ndc = vec2(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0);
  gl_Position = vec4(ndc, aPosition.z, 1.0);
  vColour = aColour.zyxw;
  vUv = aUv;
}
)";

constexpr const char* kModelVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uWorldViewProjection;  // row-vector matrix uploaded as is
out vec4 vColour;
out vec2 vUv;
void main() {
  gl_Position = uWorldViewProjection * vec4(aPosition, 1.0);
  vColour = vec4(1.0);
  vUv = aUv;
}
)";

constexpr const char* kModulateFragmentShader = R"(#version 330 core
in vec4 vColour;
in vec2 vUv;
uniform sampler2D uTexture;
uniform bool uUseTexture;
out vec4 fragColour;
void main() {
  vec4 colour = vColour;
  if (uUseTexture) colour *= texture(uTexture, vUv);
  fragColour = colour;
}
)";

class GlTexture final : public Texture {
 public:
  GlTexture(GLuint name, int width, int height) : name_(name), width_(width), height_(height) {}
  ~GlTexture() override { glDeleteTextures(1, &name_); }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  GLuint Name() const { return name_; }

 private:
  GLuint name_;
  int width_, height_;
};

// A mesh with its GPU copy, refreshed whenever the lists were touched.
class GlMesh final : public Mesh {
 public:
  using Mesh::Mesh;
  ~GlMesh() override {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
  }

  void Bind() {
    if (vao_ == 0) {
      glGenVertexArrays(1, &vao_);
      glGenBuffers(1, &vbo_);
      glGenBuffers(1, &ibo_);
    }
    glBindVertexArray(vao_);
    if (uploaded_ == Revision() && vao_ != 0 && uploadedOnce_) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(VertexCount() * VertexStride()),
                 Vertices(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(FaceCount() * 3 * sizeof(uint16_t)), Indices(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(VertexStride());
    size_t offset = 0;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    offset += 3 * sizeof(float);
    if (Fvf() & kFvfNormal) {
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
      offset += 3 * sizeof(float);
    }
    if (Fvf() & kFvfTex1) {
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    }
    uploaded_ = Revision();
    uploadedOnce_ = true;
  }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  uint64_t uploaded_ = 0;
  bool uploadedOnce_ = false;
};

GLenum GlPrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::kLineList:
      return GL_LINES;
    case PrimitiveType::kTriangleList:
      return GL_TRIANGLES;
    case PrimitiveType::kTriangleStrip:
      return GL_TRIANGLE_STRIP;
    case PrimitiveType::kTriangleFan:
      return GL_TRIANGLE_FAN;
  }
  return GL_TRIANGLES;
}

GLsizei VertexCountOf(PrimitiveType type, int primitiveCount) {
  switch (type) {
    case PrimitiveType::kLineList:
      return primitiveCount * 2;
    case PrimitiveType::kTriangleList:
      return primitiveCount * 3;
    case PrimitiveType::kTriangleStrip:
    case PrimitiveType::kTriangleFan:
      return primitiveCount + 2;
  }
  return 0;
}

GLuint TextureName(const Texture* texture) {
  return texture ? static_cast<const GlTexture*>(texture)->Name() : 0;
}

}  // namespace

struct GlDevice::Programs {
  GlProgram screen{kScreenVertexShader, kModulateFragmentShader};
  GlProgram model{kModelVertexShader, kModulateFragmentShader};
};

GlDevice::GlDevice(int width, int height, std::unique_ptr<GlContext> context)
    : context_(std::move(context)), width_(width), height_(height) {
  programs_ = std::make_unique<Programs>();
  if (epoxy_has_gl_extension("GL_ARB_clip_control") || epoxy_gl_version() >= 45) {
    // Direct3D's clip depth runs from 0 to 1.
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
  }
  glGenFramebuffers(1, &backBuffer_);
  glGenRenderbuffers(1, &colourBuffer_);
  glGenRenderbuffers(1, &depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, backBuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            depthBuffer_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("the back buffer cannot be created");
  }
  glGenVertexArrays(1, &streamVao_);
  glGenBuffers(1, &streamVbo_);
  glViewport(0, 0, width_, height_);
  glDepthFunc(GL_LEQUAL);
  for (Matrix& m : transforms_) {
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  }
}

GlDevice::~GlDevice() {
  programs_.reset();
  glDeleteBuffers(1, &streamVbo_);
  glDeleteVertexArrays(1, &streamVao_);
  glDeleteRenderbuffers(1, &depthBuffer_);
  glDeleteRenderbuffers(1, &colourBuffer_);
  glDeleteFramebuffers(1, &backBuffer_);
}

void GlDevice::BindBackBuffer() {
  glBindFramebuffer(GL_FRAMEBUFFER, backBuffer_);
  glViewport(0, 0, width_, height_);
}

void GlDevice::Clear(uint32_t argb, float depth) {
  BindBackBuffer();
  glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
               static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
               static_cast<float>(argb & 0xFF) / 255.0f,
               static_cast<float>((argb >> 24) & 0xFF) / 255.0f);
  glClearDepth(depth);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlDevice::BeginScene() { BindBackBuffer(); }

void GlDevice::EndScene() {}

void GlDevice::Present() {
  const WindowSize drawable = context_->DrawableSize();
  const FitRect fit = FitPicture(drawable.width, drawable.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable.width, drawable.height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // GL counts rows from the bottom, the fit from the top.
  const int bottom = drawable.height - fit.y - fit.height;
  glBlitFramebuffer(0, 0, width_, height_, fit.x, bottom, fit.x + fit.width, bottom + fit.height,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  context_->Swap();
  BindBackBuffer();
}

void GlDevice::SetupFixedState() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
}

void GlDevice::SetFvf(uint32_t fvf) { fvf_ = fvf; }

void GlDevice::SetTexture(int stage, const Texture* texture) {
  if (stage == 0) boundTexture_ = TextureName(texture);
}

void GlDevice::StreamVertices(const void* vertices, size_t bytes) {
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
  for (GLuint attribute = 0; attribute < 3; ++attribute) glDisableVertexAttribArray(attribute);
}

void GlDevice::UseScreenProgram(size_t stride, GLuint texture) {
  programs_->screen.Use();
  programs_->screen.SetVec2("uScreenSize", static_cast<float>(width_), static_cast<float>(height_));
  programs_->screen.SetTexture("uTexture", "uUseTexture", texture);
  const auto s = static_cast<GLsizei>(stride);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, reinterpret_cast<void*>(16));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(20));
}

void GlDevice::DrawScreenTriangles(const void* vertices, size_t vertexCount, size_t stride,
                                   GLuint texture) {
  StreamVertices(vertices, vertexCount * stride);
  UseScreenProgram(stride, texture);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertexCount));
}

void GlDevice::DrawPrimitiveUp(PrimitiveType type, int primitiveCount, const void* vertices,
                               size_t stride) {
  if (primitiveCount <= 0 || vertices == nullptr) return;
  const GLsizei count = VertexCountOf(type, primitiveCount);
  StreamVertices(vertices, static_cast<size_t>(count) * stride);
  if (fvf_ == kFvfScreenVertex) {
    UseScreenProgram(stride, boundTexture_);
  } else {
    programs_->model.Use();
    programs_->model.SetMatrix("uWorldViewProjection", transforms_[0], transforms_[1],
                               transforms_[2]);
    programs_->model.SetTexture("uTexture", "uUseTexture", 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<void*>(0));
  }
  glDrawArrays(GlPrimitive(type), 0, count);
}

void GlDevice::DrawMesh(Mesh& mesh, const Texture* texture) {
  auto& glMesh = static_cast<GlMesh&>(mesh);
  programs_->model.Use();
  programs_->model.SetMatrix("uWorldViewProjection", transforms_[0], transforms_[1],
                             transforms_[2]);
  programs_->model.SetTexture("uTexture", "uUseTexture", TextureName(texture));
  glMesh.Bind();
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.FaceCount() * 3), GL_UNSIGNED_SHORT,
                 nullptr);
  glBindVertexArray(streamVao_);
}

void GlDevice::SetTransform(TransformKind kind, const Matrix& matrix) {
  transforms_[static_cast<int>(kind)] = matrix;
}

Matrix GlDevice::GetTransform(TransformKind kind) const {
  return transforms_[static_cast<int>(kind)];
}

std::unique_ptr<Texture> GlDevice::CreateTextureFromPixels(int width, int height,
                                                           const uint8_t* rgba) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return std::make_unique<GlTexture>(name, width, height);
}

std::unique_ptr<Texture> GlDevice::CreateTextureFromMemory(const void* data, size_t size,
                                                           TextureFormat format,
                                                           uint32_t colorKey) {
  const auto image = DecodeImage(data, size, format, colorKey);
  if (!image) return nullptr;
  return CreateTextureFromPixels(image->width, image->height, image->rgba.data());
}

std::unique_ptr<Texture> GlDevice::CreateTextureFromFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return nullptr;
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>()};
  return CreateTextureFromMemory(bytes.data(), bytes.size(), TextureFormat::kA8R8G8B8, 0);
}

std::unique_ptr<Mesh> GlDevice::CreateMesh(uint32_t fvf, size_t vertexStride, size_t vertexCount,
                                           size_t faceCount) {
  return std::make_unique<GlMesh>(fvf, vertexStride, vertexCount, faceCount);
}

std::unique_ptr<TextFont> GlDevice::CreateTextFont(const FontDesc& desc) {
  return CreateGlTextFont(*this, desc);
}

std::vector<uint8_t> GlDevice::ReadFrontBuffer() {
  std::vector<uint8_t> flipped(static_cast<size_t>(width_) * height_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  // GL rows run bottom-up; the game's rows run top-down.
  std::vector<uint8_t> rows(flipped.size());
  const size_t rowBytes = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    std::copy_n(&flipped[static_cast<size_t>(height_ - 1 - y) * rowBytes], rowBytes,
                &rows[static_cast<size_t>(y) * rowBytes]);
  }
  return rows;
}

void GlDevice::Finish() { glFinish(); }

}  // namespace pelmora::platform
