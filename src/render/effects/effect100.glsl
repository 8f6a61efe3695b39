// Basic lit textured mesh. The light transition keeps LightDir and LightColor
// current; no pass draws with it.
uniform mat4 World;
uniform mat4 WView;
uniform mat4 WVProj;
uniform vec4 Diffuse;
uniform vec3 Ambient;
uniform vec3 LightDir;
uniform vec3 LightColor;
uniform sampler2D MeshSmp;

#ifdef VERTEX_SHADER
out vec2 v_TexCoord0;
out vec3 v_Colour;

void BasicVS() {
  gl_Position = DeviceClip(vec4(POSITION, 1.0) * WVProj);
  v_TexCoord0 = TEXCOORD0;
  vec3 normal = normalize(NORMAL * mat3(World));
  v_Colour = max(0.0, dot(normal, -LightDir)) * LightColor + Ambient;
}
#endif

#ifdef PIXEL_SHADER
in vec2 v_TexCoord0;
in vec3 v_Colour;

void BasicPS() { COLOR = texture(MeshSmp, v_TexCoord0) * vec4(v_Colour, 1.0) * Diffuse; }
#endif
