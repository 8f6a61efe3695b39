// Smoke and flame billboards. The corners arrive in view space, each with the
// colour of its particle, so that a whole pool goes out in one draw.
uniform mat4 Proj;
uniform sampler2D TexSmp;

#ifdef VERTEX_SHADER
out vec2 v_TexCoord0;
out vec4 v_Colour;

void SmokeVS() {
  gl_Position = DeviceClip(vec4(POSITION, 1.0) * Proj);
  v_TexCoord0 = TEXCOORD0;
  v_Colour = COLOR0;
}
#endif

#ifdef PIXEL_SHADER
in vec2 v_TexCoord0;
in vec4 v_Colour;

void SmokePS() {
  vec4 colour = texture(TexSmp, v_TexCoord0) * v_Colour;
  // Alpha test: nothing of zero alpha reaches the frame.
  if (colour.a <= 0.0) discard;
  COLOR = colour;
}
#endif
