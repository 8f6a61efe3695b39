// Shadow map and shadowed scene. Every model of the 3D scenes is drawn with it:
// first into the shadow map from the light (Shadow), then into the frame (Scene).
#define TEX_SIZE 256.0

uniform mat4 World;
uniform mat4 WView;
uniform mat4 WVProj;
uniform vec3 LightWPos;
uniform mat4 LightVProj;
uniform vec4 LightColor;
uniform vec4 Ambient;
uniform vec4 Diffuse;
uniform float Margin;
uniform sampler2D MeshSmp;
uniform sampler2D ShadowSmp;

#ifdef VERTEX_SHADER
out vec2 v_TexCoord0;
out vec2 v_LightDepth;
out vec3 v_WPos;
out vec3 v_Normal;
out vec4 v_LVP;

void ShadowVS() {
  vec4 position = (vec4(POSITION, 1.0) * World) * LightVProj;
  gl_Position = DeviceClip(position);
  v_LightDepth = position.zw;
}

void SceneVS() {
  gl_Position = DeviceClip(vec4(POSITION, 1.0) * WVProj);
  v_TexCoord0 = TEXCOORD0;
  vec4 world = vec4(POSITION, 1.0) * World;
  v_WPos = world.xyz;
  v_Normal = normalize(NORMAL * mat3(World));
  v_LVP = world * LightVProj;
}
#endif

#ifdef PIXEL_SHADER
in vec2 v_TexCoord0;
in vec2 v_LightDepth;
in vec3 v_WPos;
in vec3 v_Normal;
in vec4 v_LVP;

void ShadowPS() { COLOR = vec4(v_LightDepth.x / v_LightDepth.y); }

// The near and far planes of the light's projection (the light transition's).
#define LIGHT_NEAR 1.0
#define LIGHT_FAR 200.0
// How far behind its caster a shadow stays whole, and where it has gone. The
// morning, evening and night lights stand only ten units high, so a rod or a
// question mark would throw a thin line across the whole map; past a few lengths
// of the caster the shadow thins out, as a real one blurs with distance.
#define SHADOW_WHOLE 6.0
#define SHADOW_GONE 20.0

// Distance from the light along its axis for a depth of the shadow map.
float LightDistance(float depth) {
  return LIGHT_NEAR / (1.0 - depth * (LIGHT_FAR - LIGHT_NEAR) / LIGHT_FAR);
}

// 1 where the stored depth is not in front of the reference depth; behind a
// caster, the light comes back with the distance from it.
float ShadowTap(vec2 uv, float depth) {
  float stored = texture(ShadowSmp, uv).r;
  if (stored >= depth) return 1.0;
  return smoothstep(SHADOW_WHOLE, SHADOW_GONE, LightDistance(depth) - LightDistance(stored));
}

void ScenePS() {
  vec4 colour = Ambient;
  // Outside the shadow map nothing is known to stand in the light's way, so the
  // light reaches there unshadowed: cutting it to the ambient drew the edge of the
  // light's frustum as a long straight shadow across the lake and the grass.
  float light = 1.0;
  vec2 xy = v_LVP.xy / v_LVP.w;
  if (abs(xy.x) <= 1.0 && abs(xy.y) <= 1.0 && v_LVP.z >= 0.0) {
    vec2 uv = xy * 0.5 + 0.5;
    uv.y = 1.0 - uv.y;
    float depth = v_LVP.z / v_LVP.w - Margin;
    float d = 1.0 / TEX_SIZE;
    float t0 = ShadowTap(uv, depth);
    float t1 = ShadowTap(uv + vec2(d, 0.0), depth);
    float t2 = ShadowTap(uv + vec2(0.0, d), depth);
    float t3 = ShadowTap(uv + vec2(d, d), depth);
    // A one-texel soft edge: the four taps blended by where uv lies between them.
    vec2 f = fract(uv * TEX_SIZE);
    light = mix(mix(t0, t1, f.x), mix(t2, t3, f.x), f.y);
  }
  vec3 toPixel = normalize(v_WPos - LightWPos);
  // The normal as interpolated, not made unit length again: between vertices
  // whose normals differ it is a little shorter, and the light a little weaker.
  colour += max(0.0, dot(v_Normal, -toPixel)) * light * LightColor;
  COLOR = vec4((texture(MeshSmp, v_TexCoord0) * colour * Diffuse).rgb, Diffuse.a);
}

void SceneNoShadowPS() {
  vec4 colour = Ambient;
  vec2 xy = v_LVP.xy / v_LVP.w;
  if (abs(xy.x) < 1.0 && abs(xy.y) < 1.0 && v_LVP.z > 0.0) {
    vec3 toPixel = normalize(v_WPos - LightWPos);
    colour += max(0.0, dot(v_Normal, -toPixel));
  }
  COLOR = vec4((texture(MeshSmp, v_TexCoord0) * colour * Diffuse).rgb, Diffuse.a);
}
#endif
