// Basic mesh, and the cross-fade of two pictures.
uniform mat4 World;
uniform mat4 WView;
uniform mat4 WVProj;
uniform vec3 Light;
uniform vec4 Ambient;
uniform vec4 Diffuse;
uniform float Alpha;
uniform sampler2D MeshSmp;
uniform sampler2D Tex0Smp;
uniform sampler2D Tex1Smp;

#ifdef VERTEX_SHADER
out vec2 v_TexCoord0;
out vec4 v_Colour;

void BasicVS() {
  gl_Position = DeviceClip(vec4(POSITION, 1.0) * WVProj);
  v_TexCoord0 = TEXCOORD0;
  vec3 normal = normalize(NORMAL * mat3(World));
  v_Colour = vec4(max(0.0, dot(normal, -Light))) + Ambient;
}
#endif

#ifdef PIXEL_SHADER
in vec2 v_TexCoord0;

// The fade draws screen vertices, which give no lit colour; OpenGL ES will not
// link a pixel shader that names an input its vertex shader lacks.
#ifndef PELMORA_SCREEN_VERTICES
in vec4 v_Colour;

void BasicPS() { COLOR = texture(MeshSmp, v_TexCoord0) * v_Colour * Diffuse; }
#endif

// Screen quads carry one set of texture coordinates, which both pictures share.
void FadePS() {
  COLOR = texture(Tex0Smp, v_TexCoord0) * Alpha + texture(Tex1Smp, v_TexCoord0) * (1.0 - Alpha);
}
#endif
