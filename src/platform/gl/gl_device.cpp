/*
 * Implements a Direct3D-style drawing device on OpenGL. Most setters only record targets,
 * textures, transforms, vertex format and shader program; PrepareDraw and the program's Use hand
 * them to GL just before a draw. The picture is drawn into a back buffer of the device's own size,
 * which Present scales into the window. When no shader program is set, one of two built-in
 * programs draws instead, chosen by the vertex format.
 */
#include "platform/gl/gl_device.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "core/d3dx_math.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_text_font.h"
#include "platform/image/decoded_image.h"

namespace pelmora::platform {

namespace {

// Pre-transformed vertices: pixels x, y, depth z and rhw, an ARGB word, one uv.
constexpr const char* kScreenVertexShader = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aColour;  // bytes B, G, R, A of an ARGB word
layout(location = 2) in vec2 aUv;
uniform vec2 pelmora_ScreenSize;
out vec4 v_Diffuse;
out vec2 v_TexCoord0;
void main() {
  vec2 ndc = vec2(aPosition.x / pelmora_ScreenSize.x * 2.0 - 1.0,
                  1.0 - aPosition.y / pelmora_ScreenSize.y * 2.0);
  gl_Position = DeviceClip(vec4(ndc, aPosition.z, 1.0));
  v_Diffuse = aColour.zyxw;
  v_TexCoord0 = aUv;
}
)";

// Untransformed vertices without lighting: vertex colour (or white) times the texture.
constexpr const char* kModelVertexShader = R"(
uniform mat4 uWorldViewProjection;
uniform bool uHasColour;
out vec4 v_Diffuse;
out vec2 v_TexCoord0;
void main() {
  gl_Position = DeviceClip(vec4(POSITION, 1.0) * uWorldViewProjection);
  v_Diffuse = uHasColour ? COLOR0 : vec4(1.0);
  v_TexCoord0 = TEXCOORD0;
}
)";

// Shared by both built-in programs, so their vertex shaders must write the same two outputs.
// Without a texture the diffuse colour passes through unchanged.
constexpr const char* kModulateFragmentShader = R"(
in vec4 v_Diffuse;
in vec2 v_TexCoord0;
uniform sampler2D uTexture;
uniform bool uUseTexture;
void main() {
  vec4 colour = v_Diffuse;
  if (uUseTexture) colour *= texture(uTexture, v_TexCoord0);
  COLOR = colour;
}
)";

// Owns the GL texture name it is given. surface_ carries the same name for use as a framebuffer
// attachment and lives inside this object, so a pointer from SurfaceLevel0 is valid only as long
// as the texture. Textures not created as targets return null there, which ReadTargetTexels checks
// for.
class GlTexture final : public Texture {
 public:
  GlTexture(GLuint name, int width, int height, bool isTarget)
      : width_(width), height_(height), isTarget_(isTarget) {
    surface_.name = name;
    surface_.isTexture = true;
    surface_.width = width;
    surface_.height = height;
  }
  ~GlTexture() override {
    // A texture deleted while a draw that samples it is still queued (the
    // loading picture goes in the frame that shows it) is kept by llvmpipe
    // until the process ends: 230 kB more for every F1 reload. Sending the
    // queue first lets the driver free it.
    glFlush();
    glDeleteTextures(1, &surface_.name);
  }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  Surface* SurfaceLevel0() override { return isTarget_ ? &surface_ : nullptr; }
  GLuint Name() const { return surface_.name; }

 private:
  GlSurface surface_;
  int width_, height_;
  bool isTarget_;
};

// Adds ownership to GlSurface: the renderbuffer goes with the object. The back buffer's two
// surfaces are plain GlSurface members, so the device deletes those itself.
class GlDepthSurface final : public GlSurface {
 public:
  ~GlDepthSurface() override { glDeleteRenderbuffers(1, &name); }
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
    // GL objects are made on the first bind, so a mesh that is never drawn has none; the
    // destructor then deletes names of 0, which GL ignores.
    if (vao_ == 0) {
      glGenVertexArrays(1, &vao_);
      glGenBuffers(1, &vbo_);
      glGenBuffers(1, &ibo_);
    }
    glBindVertexArray(vao_);
    // The vertex array remembers the attribute layout and the index buffer, so binding it is
    // enough while the lists are unchanged. The extra flag forces the first upload even if
    // Revision() equals the initial 0.
    if (uploaded_ == Revision() && uploadedOnce_) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(VertexCount() * VertexStride()),
                 Vertices(), GL_STATIC_DRAW);
    // This binding is recorded in the vertex array bound above, which is why that must be bound
    // first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(FaceCount() * 3 * sizeof(uint16_t)), Indices(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(VertexStride());
    // Fields are packed in the order position, normal, uv. The uv therefore starts at byte 24 with
    // a normal and at byte 12 without one, while the attribute locations stay the same.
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

// Lists use separate vertices for each primitive, whereas strips and fans share all but two: 4
// triangles take 12 vertices as a list and 6 as a strip or fan. The result also sizes the upload
// in DrawPrimitiveUp, so the caller's array must hold that many.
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

GLenum GlBlendFactor(BlendFactor factor) {
  switch (factor) {
    case BlendFactor::kOne:
      return GL_ONE;
    case BlendFactor::kSrcAlpha:
      return GL_SRC_ALPHA;
    case BlendFactor::kInvSrcAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
  }
  return GL_ONE;
}

struct GlTargetFormat {
  GLint internalFormat;
  GLenum format;
  GLenum type;
};

// Direct3D names channels from the high bits down, so G16R16 has red first in memory and maps to
// GL_RG. The format and type are needed even though targets are created without pixels, because GL
// checks that they suit the internal format.
GlTargetFormat GlFormatOf(TargetFormat format) {
  switch (format) {
    case TargetFormat::kR32F:
      return {GL_R32F, GL_RED, GL_FLOAT};
    case TargetFormat::kR16F:
      return {GL_R16F, GL_RED, GL_FLOAT};
    case TargetFormat::kG16R16F:
      return {GL_RG16F, GL_RG, GL_FLOAT};
    case TargetFormat::kG16R16:
      return {GL_RG16, GL_RG, GL_UNSIGNED_SHORT};
    case TargetFormat::kA16B16G16R16:
      return {GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT};
  }
  return {GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT};
}

// Works on the framebuffer bound to GL_FRAMEBUFFER. An attachment point holds one object, texture
// or renderbuffer, and attaching name 0 of either kind empties it. The clearing call therefore has
// to come before the attaching one; the other way round it would remove what was just attached.
void Attach(GLenum attachment, const GlSurface* surface) {
  if (surface == nullptr) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, 0, 0);
  } else if (surface->isTexture) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, surface->name, 0);
  } else {
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, 0, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, surface->name);
  }
}

}  // namespace

// Gives 0, GL's name for no texture, on null. The cast is unchecked, so the texture must be a
// GlTexture.
GLuint GlTextureName(const Texture* texture) {
  return texture ? static_cast<const GlTexture*>(texture)->Name() : 0;
}

// The built-in programs, compiled once with the device. Both take the same depth convention, so
// their output agrees with the clip range the context was set to.
struct GlDevice::Programs {
  Programs(bool zeroToOne)
      : screen(ShaderPrelude(GL_VERTEX_SHADER, zeroToOne, true) + kScreenVertexShader,
               ShaderPrelude(GL_FRAGMENT_SHADER, zeroToOne) + kModulateFragmentShader),
        model(ShaderPrelude(GL_VERTEX_SHADER, zeroToOne) + kModelVertexShader,
              ShaderPrelude(GL_FRAGMENT_SHADER, zeroToOne) + kModulateFragmentShader) {}
  GlProgram screen;
  GlProgram model;
};

GlDevice::GlDevice(int width, int height, std::unique_ptr<GlContext> context)
    : context_(std::move(context)), width_(width), height_(height) {
  // Direct3D's clip depth runs from 0 to 1.
  clipDepthZeroToOne_ = UseClipDepthZeroToOne();
  // Comes after the clip depth query because the shader text is built from its answer.
  programs_ = std::make_unique<Programs>(clipDepthZeroToOne_);
  // The back buffer's surfaces carry sizes like any other target, since PrepareDraw takes the
  // viewport from the colour surface.
  backColour_.width = backDepth_.width = width_;
  backColour_.height = backDepth_.height = height_;
  backDepth_.isDepth = true;
  glGenFramebuffers(1, &backBuffer_);
  glGenFramebuffers(1, &offscreenFramebuffer_);
  glGenRenderbuffers(1, &backColour_.name);
  glGenRenderbuffers(1, &backDepth_.name);
  glBindRenderbuffer(GL_RENDERBUFFER, backColour_.name);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, backDepth_.name);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, backBuffer_);
  Attach(GL_COLOR_ATTACHMENT0, &backColour_);
  Attach(GL_DEPTH_STENCIL_ATTACHMENT, &backDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("the back buffer cannot be created");
  }
  glGenSamplers(4, samplers_);
  // The index encodes the sampler: bit 0 selects linear filtering and bit 1 clamping. Sampler 1 is
  // linear and repeating, sampler 2 nearest and clamped. GlProgram::Use receives the array as it
  // is, so this order must not change on one side only.
  for (int i = 0; i < 4; ++i) {
    const bool linear = (i & 1) != 0;
    const GLint wrap = (i & 2) != 0 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER,
                        linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, wrap);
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
  // Released in the body, while context_ is certainly alive; members are destroyed only after the
  // body ends.
  programs_.reset();
  glDeleteSamplers(4, samplers_);
  glDeleteBuffers(1, &streamVbo_);
  glDeleteVertexArrays(1, &streamVao_);
  glDeleteRenderbuffers(1, &backDepth_.name);
  glDeleteRenderbuffers(1, &backColour_.name);
  glDeleteFramebuffers(1, &offscreenFramebuffer_);
  glDeleteFramebuffers(1, &backBuffer_);
}

// Brings GL in line with the recorded targets and states; each clear and draw goes through here.
// Only the exact pair of back colour and back depth uses the ready-made framebuffer. Any other
// combination, including the back colour without depth, is attached afresh to the off-screen one.
void GlDevice::PrepareDraw() {
  if (colour_ == &backColour_ && depth_ == &backDepth_) {
    glBindFramebuffer(GL_FRAMEBUFFER, backBuffer_);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, offscreenFramebuffer_);
    Attach(GL_COLOR_ATTACHMENT0, colour_);
    // Empties depth and stencil together, so no stencil from an earlier use stays attached. It
    // must precede the next line, or it would detach the depth surface again.
    Attach(GL_DEPTH_STENCIL_ATTACHMENT, nullptr);
    Attach(GL_DEPTH_ATTACHMENT, depth_);
  }
  // The viewport follows the target, so a smaller render target is covered in full without the
  // caller setting anything.
  glViewport(0, 0, colour_->width, colour_->height);
  if (states_.depthTest) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(states_.depthWrite ? GL_TRUE : GL_FALSE);
  // Off-screen targets hold data (depths, heights), never blended colours.
  if (DrawingOffscreen()) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(GlBlendFactor(states_.srcBlend), GlBlendFactor(states_.destBlend));
  }
}

void GlDevice::Clear(uint32_t argb, float depth) {
  PrepareDraw();
  // The word holds alpha in its top byte, then red, green and blue: 0xFF336699 gives red 0.2,
  // green 0.4, blue 0.6 and alpha 1.
  glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
               static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
               static_cast<float>(argb & 0xFF) / 255.0f,
               static_cast<float>((argb >> 24) & 0xFF) / 255.0f);
  ClearDepthTo(depth);
  // glClear obeys the depth mask, so with depth writing off the old depths would survive. The
  // recorded setting is put back afterwards.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glDepthMask(states_.depthWrite ? GL_TRUE : GL_FALSE);
}

// OpenGL has no counterpart to Direct3D's scene bracket, so draws do not depend on this pair being
// called.
void GlDevice::BeginScene() {}

void GlDevice::EndScene() {}

void GlDevice::Present() {
  const WindowSize drawable = context_->DrawableSize();
  const FitRect fit = FitPicture(drawable.width, drawable.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable.width, drawable.height);
  // The window is cleared to black first, because the fitted picture may leave bars at its edges.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // GL counts rows from the bottom, the fit from the top.
  const int bottom = drawable.height - fit.y - fit.height;
  // In a window 800 high, a picture 600 high placed 60 from the top has its bottom edge at 800 -
  // 60 - 600 = 140. The framebuffer bindings and viewport left behind are replaced by the next
  // PrepareDraw.
  glBlitFramebuffer(0, 0, width_, height_, fit.x, bottom, fit.x + fit.width, bottom + fit.height,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  context_->Swap();
}

void GlDevice::SetupFixedState() {
  // The recorded states reach GL at the next PrepareDraw. Culling and the depth comparison are not
  // among those it applies, so they are set directly here.
  states_ = RenderStates{};
  glDisable(GL_CULL_FACE);
  glDepthFunc(GL_LEQUAL);
}

void GlDevice::SetFvf(uint32_t fvf) { fvf_ = fvf; }

void GlDevice::SetTexture(int stage, const Texture* texture) {
  // Stages other than 0 are ignored. Only the GL name is kept, so the texture must still exist
  // when something is drawn with it.
  if (stage == 0) boundTexture_ = GlTextureName(texture);
}

void GlDevice::SetRenderTarget(Surface* colour) {
  // Null leaves the current target in place, so there is always a colour surface for PrepareDraw
  // to take a size from.
  if (colour != nullptr) colour_ = static_cast<GlSurface*>(colour);
}

// Unlike the colour target, null is meaningful here: drawing goes on without a depth attachment.
void GlDevice::SetDepthSurface(Surface* depth) { depth_ = static_cast<GlSurface*>(depth); }

// Creates the texture and tries it out as an attachment, returning null where the driver cannot
// render to the format, so callers can choose another.
std::unique_ptr<Texture> GlDevice::CreateRenderTarget(int width, int height, TargetFormat format) {
  const GlTargetFormat gl = GlFormatOf(format);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexImage2D(GL_TEXTURE_2D, 0, gl.internalFormat, width, height, 0, gl.format, gl.type, nullptr);
  // One level only, so that mip-filtered samplers still find the texture complete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  auto target = std::make_unique<GlTexture>(name, width, height, true);
  glBindFramebuffer(GL_FRAMEBUFFER, offscreenFramebuffer_);
  Attach(GL_COLOR_ATTACHMENT0, static_cast<GlSurface*>(target->SurfaceLevel0()));
  // Depth left attached by an earlier draw would otherwise take part in the completeness check.
  Attach(GL_DEPTH_STENCIL_ATTACHMENT, nullptr);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  Attach(GL_COLOR_ATTACHMENT0, nullptr);
  // The error query catches a format refused at allocation; the status catches one that can be
  // stored but not rendered to. On failure `target` goes out of scope and deletes the texture.
  if (glGetError() != GL_NO_ERROR || !complete) return nullptr;
  return target;
}

std::unique_ptr<Surface> GlDevice::CreateDepthSurface(int width, int height) {
  auto surface = std::make_unique<GlDepthSurface>();
  surface->isDepth = true;
  surface->width = width;
  surface->height = height;
  glGenRenderbuffers(1, &surface->name);
  glBindRenderbuffer(GL_RENDERBUFFER, surface->name);
  // This format has no stencil part, which is why PrepareDraw attaches such surfaces at the depth
  // point and not at the combined one.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
  return surface;
}

std::unique_ptr<ShaderProgram> GlDevice::CreateShaderProgram(std::string_view vertexSource,
                                                             std::string_view fragmentSource,
                                                             std::string& errors) {
  // An empty vertex source selects the built-in screen vertex shader. Both preludes are told so,
  // because the two stages must agree on the variables passed between them.
  const bool screenVertices = vertexSource.empty();
  const std::string vs =
      ShaderPrelude(GL_VERTEX_SHADER, clipDepthZeroToOne_, screenVertices) +
      (screenVertices ? std::string(kScreenVertexShader) : std::string(vertexSource));
  const std::string fs = ShaderPrelude(GL_FRAGMENT_SHADER, clipDepthZeroToOne_, screenVertices) +
                         std::string(fragmentSource);
  try {
    return std::make_unique<GlProgram>(vs, fs);
  } catch (const std::exception& error) {
    errors = error.what();
    return nullptr;
  }
}

void GlDevice::SetShaderProgram(ShaderProgram* program) {
  // The device only borrows the program, which must outlive its use here. Null returns drawing to
  // the built-in programs.
  program_ = static_cast<GlProgram*>(program);
}

// Replaces the whole stream buffer for every draw and leaves it bound, as the attribute setup that
// follows needs. All streamed layouts share one vertex array, so the four attributes are switched
// off first; otherwise a uv enabled for the last layout would still be read with its old stride
// and offset.
void GlDevice::StreamVertices(const void* vertices, size_t bytes) {
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
  for (GLuint attribute = 0; attribute < 4; ++attribute) glDisableVertexAttribArray(attribute);
}

// Describes packed float fields in memory order: position, normal, colour, uv. Locations are fixed
// per field and do not follow that order, colour being 3 and uv 2. With colour and uv but no
// normal, colour starts at byte 12 and uv at 28. The stream buffer must already be bound, because
// each pointer call captures it.
void GlDevice::DescribeVertices(uint32_t fvf, size_t stride) {
  const auto s = static_cast<GLsizei>(stride);
  size_t offset = 0;
  const auto attribute = [&](GLuint location, GLint size) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offset));
    offset += static_cast<size_t>(size) * sizeof(float);
  };
  attribute(0, 3);
  if (fvf & kFvfNormal) attribute(1, 3);
  if (fvf & kFvfFloatColour) attribute(3, 4);
  if (fvf & kFvfTex1) attribute(2, 2);
}

// Expects the vertices to have been streamed already. Each begins with four position floats, then
// four colour bytes at 16 and two uv floats at 20, so the stride must be at least 28.
void GlDevice::UseScreenProgram(GlProgram& program, size_t stride) {
  PrepareDraw();
  // Pixels of the current target, as pre-transformed vertices are.
  program.SetVec2("pelmora_ScreenSize", static_cast<float>(colour_->width),
                  static_cast<float>(colour_->height));
  program.Use(DrawingOffscreen(), samplers_);
  const auto s = static_cast<GLsizei>(stride);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  // Normalising turns a byte of 255 into 1.0. The bytes arrive as B, G, R, A and the vertex shader
  // puts them in order.
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, reinterpret_cast<void*>(16));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(20));
}

// Always draws with the built-in screen program and the given texture, whatever SetShaderProgram
// and SetTexture recorded, and leaves those records as they are.
void GlDevice::DrawScreenTriangles(const void* vertices, size_t vertexCount, size_t stride,
                                   GLuint texture) {
  StreamVertices(vertices, vertexCount * stride);
  programs_->screen.SetTexture("uTexture", "uUseTexture", texture);
  UseScreenProgram(programs_->screen, stride);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertexCount));
}

void GlDevice::DrawPrimitiveUp(PrimitiveType type, int primitiveCount, const void* vertices,
                               size_t stride) {
  if (primitiveCount <= 0 || vertices == nullptr) return;
  const GLsizei count = VertexCountOf(type, primitiveCount);
  StreamVertices(vertices, static_cast<size_t>(count) * stride);
  // Pre-transformed vertices are already in pixels, so this path uses none of the transforms. The
  // texture from SetTexture goes only to the built-in program.
  if (fvf_ == kFvfScreenVertex) {
    if (program_ == nullptr) {
      programs_->screen.SetTexture("uTexture", "uUseTexture", boundTexture_);
    }
    UseScreenProgram(program_ != nullptr ? *program_ : programs_->screen, stride);
  } else {
    GlProgram* program = program_;
    if (program == nullptr) {
      program = &programs_->model;
      // Vertices are row vectors, as in Direct3D, so transforms_[0] is applied first and
      // transforms_[2] last. The product is formed at each draw, which lets SetTransform merely
      // store its matrix.
      program->SetMatrix(
          "uWorldViewProjection",
          MatrixMultiply(MatrixMultiply(transforms_[0], transforms_[1]), transforms_[2]));
      // The uniform is a bool in the shader; GL accepts floats for those and takes 0 as false.
      const float hasColour = (fvf_ & kFvfFloatColour) != 0 ? 1.0f : 0.0f;
      program->SetFloats("uHasColour", &hasColour, 1);
      // A format without uv coordinates gets texture 0, because there is nothing to sample with
      // even if a texture is set.
      program->SetTexture("uTexture", "uUseTexture", (fvf_ & kFvfTex1) ? boundTexture_ : 0);
    }
    PrepareDraw();
    program->Use(DrawingOffscreen(), samplers_);
    DescribeVertices(fvf_, stride);
  }
  glDrawArrays(GlPrimitive(type), 0, count);
}

// The mesh must come from CreateMesh, as the cast is unchecked. The texture argument serves only
// the built-in program; with a program set it is not used.
void GlDevice::DrawMesh(Mesh& mesh, const Texture* texture) {
  auto& glMesh = static_cast<GlMesh&>(mesh);
  GlProgram* program = program_;
  if (program == nullptr) {
    program = &programs_->model;
    program->SetMatrix(
        "uWorldViewProjection",
        MatrixMultiply(MatrixMultiply(transforms_[0], transforms_[1]), transforms_[2]));
    // GlMesh::Bind sets up no colour attribute, so the shader is told to use white.
    const float noColour = 0.0f;
    program->SetFloats("uHasColour", &noColour, 1);
    program->SetTexture("uTexture", "uUseTexture", GlTextureName(texture));
  }
  PrepareDraw();
  program->Use(DrawingOffscreen(), samplers_);
  glMesh.Bind();
  // With an index buffer bound, the last argument is an offset into it, so null means its start.
  // The 16-bit type matches what Bind uploads.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.FaceCount() * 3), GL_UNSIGNED_SHORT,
                 nullptr);
  // Takes the mesh's vertex array out of use, so that later attribute or index buffer changes are
  // not recorded in it.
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
  // Follows the upload because the smaller levels are computed from level 0. Without them the
  // mip-filtered minification set below would find the texture incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return std::make_unique<GlTexture>(name, width, height, false);
}

std::unique_ptr<Texture> GlDevice::CreateTextureFromMemory(const void* data, size_t size,
                                                           TextureFormat format,
                                                           uint32_t colorKey) {
  const auto image = DecodeImage(data, size, format, colorKey);
  // Data that cannot be decoded yields null before any GL object is made.
  if (!image) return nullptr;
  return CreateTextureFromPixels(image->width, image->height, image->rgba.data());
}

std::unique_ptr<Texture> GlDevice::CreateTextureFromFile(const char* path) {
  const auto image = DecodeImageFile(path);
  if (!image) return nullptr;
  return CreateTextureFromPixels(image->width, image->height, image->rgba.data());
}

std::unique_ptr<Mesh> GlDevice::CreateMesh(uint32_t fvf, size_t vertexStride, size_t vertexCount,
                                           size_t faceCount) {
  return std::make_unique<GlMesh>(fvf, vertexStride, vertexCount, faceCount);
}

std::unique_ptr<TextFont> GlDevice::CreateTextFont(const FontDesc& desc) {
  return CreateGlTextFont(*this, desc);
}

// Reads the device's own back buffer, not the window, so the picture is always width_ by height_
// with four bytes a pixel, without bars or scaling.
std::vector<uint8_t> GlDevice::ReadFrontBuffer() {
  std::vector<uint8_t> flipped(static_cast<size_t>(width_) * height_ * 4);
  // Software rasterisers have been seen to hand back a frame still being drawn
  // after a present; a screenshot must show the finished frame.
  glFinish();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  // GL rows run bottom-up; the game's rows run top-down.
  std::vector<uint8_t> rows(flipped.size());
  // Rows are copied in reverse: with a height of 3, output row 0 comes from GL row 2 and row 1
  // stays in the middle.
  const size_t rowBytes = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    std::copy_n(&flipped[static_cast<size_t>(height_ - 1 - y) * rowBytes], rowBytes,
                &rows[static_cast<size_t>(y) * rowBytes]);
  }
  return rows;
}

// Returns four floats a texel whatever the format has; for a one-channel target GL fills green and
// blue with 0 and alpha with 1. A texture that is not a render target gives an empty result.
std::vector<float> GlDevice::ReadTargetTexels(Texture& target) {
  auto* surface = static_cast<GlSurface*>(target.SurfaceLevel0());
  if (surface == nullptr) return {};
  std::vector<float> texels(static_cast<size_t>(surface->width) * surface->height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, offscreenFramebuffer_);
  Attach(GL_COLOR_ATTACHMENT0, surface);
  Attach(GL_DEPTH_STENCIL_ATTACHMENT, nullptr);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Off-screen targets are drawn upside down, so GL's row 0 is already the top row.
  glReadPixels(0, 0, surface->width, surface->height, GL_RGBA, GL_FLOAT, texels.data());
  return texels;
}

void GlDevice::Finish() { glFinish(); }

}  // namespace pelmora::platform
