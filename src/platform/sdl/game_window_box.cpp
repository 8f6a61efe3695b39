/*
 * Draws a message box into a copy of the window's last picture and shows it until the player
 * answers. Show reads the picture on the game's context, creates a second context, has the box
 * drawn into the pixels by the CPU, and hands them to PictureQuad, which uploads them once and
 * redraws them whenever WaitForOk asks. The order matters: reading comes before the second context
 * becomes current, and the quad is destroyed before the game's context returns.
 */
#include "platform/sdl/game_window_box.h"

#include <algorithm>
#include <vector>

#include "platform/gl/gl_api.h"
#include "platform/message_box/message_box_picture.h"
#include "platform/sdl/box_event_loop.h"

namespace pelmora::platform {

namespace {

// One quad over the whole window, its corners made from the vertex number.
constexpr const char* kVertexShader = R"(
out vec2 uv;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  uv = vec2(corner.x, 1.0 - corner.y);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec2 uv;
uniform sampler2D picture;
out vec4 colour;
void main() { colour = texture(picture, uv); }
)";

// Returns 0 when the stage does not compile, which PictureQuad takes as a reason to build no
// program. The version lines go in front of the body because GLSL wants its version directive
// first.
GLuint CompileStage(GLenum stage, const char* body) {
  const GLuint shader = glCreateShader(stage);
  const char* lines[] = {kShaderVersionLines, body};
  glShaderSource(shader, 2, lines, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  glDeleteShader(shader);
  return 0;
}

// The picture as a texture and a program that draws it over the window; made
// on the box's own context and gone with it.
class PictureQuad {
 public:
  // Uploads the picture once, so the box must already be drawn into it; later changes to its
  // pixels do not show. The box's context must be current.
  explicit PictureQuad(const RgbaPicture& picture) {
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex != 0 && fragment != 0) {
      program_ = glCreateProgram();
      glAttachShader(program_, vertex);
      glAttachShader(program_, fragment);
      glLinkProgram(program_);
      GLint linked = GL_FALSE;
      glGetProgramiv(program_, GL_LINK_STATUS, &linked);
      if (linked != GL_TRUE) {
        glDeleteProgram(program_);
        program_ = 0;
      }
    }
    // The linked program keeps its attached shaders alive until it is deleted itself, and deleting
    // shader 0 does nothing, so both calls suit every outcome above.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    glGenVertexArrays(1, &vertexArray_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture.pixels.data());
    // Only level 0 is uploaded, and the default minifying filter expects mipmaps; without this the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  ~PictureQuad() {
    glDeleteTextures(1, &texture_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
  }
  PictureQuad(const PictureQuad&) = delete;
  PictureQuad& operator=(const PictureQuad&) = delete;

  bool Usable() const { return program_ != 0; }

  // Asks for the drawable size each time, so the picture is stretched over the window even after a
  // resize. Blending is off so that the alpha read back from the window has no effect.
  void Draw(SDL_Window* window) const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    glBindVertexArray(vertexArray_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    SDL_GL_SwapWindow(window);
  }

 private:
  GLuint program_ = 0;
  // Holds no attributes, as the vertex shader works from gl_VertexID alone, but a core profile
  // context draws nothing without a vertex array bound.
  GLuint vertexArray_ = 0;
  GLuint texture_ = 0;
};

// What the window shows now, rows top first; black where it cannot be read.
// Read on the game's context, whose read framebuffer is put back.
RgbaPicture ReadShownPicture(SDL_Window* window) {
  GLint readFramebuffer = 0, readBuffer = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
  glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  RgbaPicture picture;
  SDL_GL_GetDrawableSize(window, &picture.width, &picture.height);
  // A size of zero would leave the buffers empty and the row copies below without an element to
  // point at.
  picture.width = std::max(picture.width, 1);
  picture.height = std::max(picture.height, 1);
  const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
  std::vector<uint8_t> bottomUp(rowBytes * picture.height, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The front buffer holds what was last swapped to the screen, while the back buffer's content is
  // undefined after a swap.
  glReadBuffer(GL_FRONT);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
  glReadBuffer(static_cast<GLenum>(readBuffer));
  picture.pixels.resize(bottomUp.size());
  // OpenGL returns the bottom row first, so the rows are turned over: with a height of 3, row 0
  // comes from row 2, row 1 stays and row 2 comes from row 0.
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(&bottomUp[rowBytes * (picture.height - 1 - y)], rowBytes,
                &picture.pixels[rowBytes * y]);
  }
  return picture;
}

}  // namespace

BoxOutcome GameWindowBox::Show(std::string_view caption, std::string_view text) {
  SDL_GLContext gameContext = SDL_GL_GetCurrentContext();
  if (window_ == nullptr || glyphs_ == nullptr || gameContext == nullptr) {
    return BoxOutcome::kNotShown;
  }
  RgbaPicture picture = ReadShownPicture(window_);
  // SDL makes the new context current as it creates it, so the GL calls from here on act on the
  // box's context.
  SDL_GLContext boxContext = SDL_GL_CreateContext(window_);
  if (boxContext == nullptr) {
    SDL_GL_MakeCurrent(window_, gameContext);
    return BoxOutcome::kNotShown;
  }
  BoxOutcome outcome = BoxOutcome::kNotShown;
  {
    // Leaves 16 pixels free on each side if the box is centred, and caps its width: a picture 640
    // wide allows 608, one 1280 wide allows 800.
    const MessageBoxLayout layout = LayOutMessageBox(
        caption, text, std::min(picture.width - 32, 800), picture.height - 32, kBoxFontGrid);
    const BoxRect ok = DrawMessageBox(layout, *glyphs_, picture);
    const PictureQuad quad(picture);
    if (quad.Usable()) {
      BoxWindowView view;
      view.window = window_;
      view.closeMeansQuit = true;
      // The callbacks refer to quad and picture in this scope, which outlive the view and the
      // wait.
      view.draw = [this, &quad] { quad.Draw(window_); };
      view.hitsOk = [this, ok, &picture](int x, int y) {
        // The picture fills the window whatever its size now.
        int width = 1, height = 1;
        SDL_GetWindowSize(window_, &width, &height);
        // Scales from window coordinates to picture pixels, which differ on high-density displays
        // or after a resize: with a picture 1600 wide in a window 800 wide, x = 100 becomes 200.
        // The lower bound of 1 avoids dividing by zero.
        return ok.Contains(x * picture.width / std::max(width, 1),
                           y * picture.height / std::max(height, 1));
      };
      outcome = WaitForOk(view);
    }
  }
  // The scope above has ended, so the quad's GL objects were deleted while their own context was
  // still current.
  SDL_GL_MakeCurrent(window_, gameContext);
  SDL_GL_DeleteContext(boxContext);
  return outcome;
}

}  // namespace pelmora::platform
