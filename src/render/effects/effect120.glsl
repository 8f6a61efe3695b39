// Water: the surface, and the spring-mass height field it is lit from. Each
// simulation texel holds the height in red and the vertical velocity in green.
// The samplers take the nearest texel (16-bit float targets need not filter);
// the surface filters the slopes by hand.
#define TEX_SIZE 256.0

uniform mat4 World;
uniform mat4 WView;
uniform mat4 WVProj;
uniform vec4 Diffuse;
uniform vec4 Ambient;
uniform vec3 LightWVPos;
uniform vec3 LightColor;
uniform float Spring;
uniform vec4 WaveDiffuse;
uniform vec3 WaveSpecular;
uniform float WavePower;
uniform vec4 AddWavePos;
uniform float AddWaveRad;
uniform float AddWaveVelocity;
uniform sampler2D MeshSmp;
uniform sampler2D HeightSmp;
uniform sampler2D NormalSmp;

#ifdef VERTEX_SHADER
out vec2 v_TexCoord0;
out vec3 v_WVPos;

void WaveVS() {
  gl_Position = DeviceClip(vec4(POSITION, 1.0) * WVProj);
  v_TexCoord0 = TEXCOORD0;
  v_WVPos = (vec4(POSITION, 1.0) * WView).xyz;
}
#endif

#ifdef PIXEL_SHADER
in vec2 v_TexCoord0;

// The simulation passes draw screen vertices, which give no view position;
// OpenGL ES will not link a pixel shader that names an input its vertex shader lacks.
#ifndef PELMORA_SCREEN_VERTICES
in vec3 v_WVPos;

void WavePS() {
  vec2 uv = v_TexCoord0;
  float d = 1.0 / TEX_SIZE;
  vec4 t0 = texture(NormalSmp, uv);
  vec4 t1 = texture(NormalSmp, uv + vec2(d, 0.0));
  vec4 t2 = texture(NormalSmp, uv + vec2(0.0, d));
  vec4 t3 = texture(NormalSmp, uv + vec2(d, d));
  vec2 f = fract(uv * TEX_SIZE);
  vec4 slopes = mix(mix(t0, t1, f.x), mix(t2, t3, f.x), f.y);
  vec3 normal = normalize(cross(vec3(0.0, slopes.g, 1.0), vec3(1.0, slopes.r, 0.0)));
  vec3 toLight = normalize(LightWVPos - v_WVPos);
  vec3 viewNormal = normalize(normal * mat3(WView));
  float highlight = dot(toLight, normalize(reflect(v_WVPos, viewNormal)));
  // The water's own picture is the colour of its body, deep in the middle and
  // shallow at the rim: every map object is given a white ambient, which alone
  // would light the lake grey-white by day and the colour of mud at evening. The
  // highlight keeps the light's colour. The power is of the magnitude, as the
  // shader model's log instruction takes it.
  // Where the picture is keyed out the surface fades away; keyed texels are
  // transparent black, so the filtered colour is divided by its coverage.
  vec4 picture = texture(MeshSmp, uv);
  vec3 body = picture.rgb / max(picture.a, 1.0 / 255.0);
  vec3 colour = (Ambient.rgb + max(0.0, dot(viewNormal, toLight)) * WaveDiffuse.rgb) * body +
                pow(abs(highlight), WavePower) * WaveSpecular;
  COLOR = vec4(colour * LightColor, WaveDiffuse.a * picture.a);
}
#endif

void HeightPS() {
  vec2 uv = v_TexCoord0;
  float d = 1.0 / TEX_SIZE;
  vec4 c = texture(HeightSmp, uv);
  vec4 a = texture(HeightSmp, uv - vec2(d, 0.0));
  vec4 b = texture(HeightSmp, uv + vec2(d, 0.0));
  vec4 e = texture(HeightSmp, uv - vec2(0.0, d));
  vec4 g = texture(HeightSmp, uv + vec2(0.0, d));
  float velocity = c.g + Spring * (a.r + b.r + e.r + g.r - 4.0 * c.r);
  float height = c.r + velocity;
  // The push reaches the height only on the next step.
  if (distance(AddWavePos.xy, uv) <= AddWaveRad) velocity += AddWaveVelocity;
  COLOR = vec4(height, velocity, 0.0, 0.0);
}

void NormalPS() {
  vec2 uv = v_TexCoord0;
  float d = 1.0 / TEX_SIZE;
  float a = texture(HeightSmp, uv - vec2(d, 0.0)).r;
  float b = texture(HeightSmp, uv + vec2(d, 0.0)).r;
  float e = texture(HeightSmp, uv - vec2(0.0, d)).r;
  float g = texture(HeightSmp, uv + vec2(0.0, d)).r;
  COLOR = vec4((b - a) * 0.5, (g - e) * 0.5, 0.0, 0.0);
}

// Inspection views of the simulation.
void ShowHeightPS() { COLOR = vec4(vec3(texture(HeightSmp, v_TexCoord0).r * 0.01 + 0.5), 1.0); }

void ShowVelocityPS() { COLOR = vec4(vec3(texture(HeightSmp, v_TexCoord0).g + 0.5), 1.0); }
#endif
