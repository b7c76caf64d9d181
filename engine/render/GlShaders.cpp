/*
 * Holds the GLSL bodies for the drawing stages of a frame as string constants. The shadow pair
 * writes the depth map that the lit pair samples while shading instanced meshes, and the sky,
 * particle and line stages draw in the same view. The bright, blur and composite fragments then
 * work on the finished scene as a texture, and the overlay pair maps pixel positions straight to
 * the screen. Vertex outputs and fragment inputs are matched by name, so renaming one such as v_uv
 * means changing each stage that shares it.
 */
#include "engine/render/GlShaders.h"

namespace engine::glsl {

// The region index arrives as a float, so 0.5 is added before truncation: 2.9999 still selects
// colour 3. It must stay within 0 to 7, the size of the array. For a mirrored model such as scale
// (-1, 1, 1), the cofactor leaves normal (1, 0, 0) unchanged, and the handedness factor turns it
// to (-1, 0, 0) as the mirror requires. The normal leaves here unnormalised; the fragment stage
// does that.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in float a_region;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
uniform mat4 u_viewProjection;
uniform mat4 u_lightViewProjection;
uniform vec4 u_regionColours[8];
out vec3 v_world;
out vec3 v_normal;
out vec4 v_colour;
out vec4 v_lightClip;
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  vec4 world = model * vec4(a_position, 1.0);
  // The cofactor matrix is the inverse transpose up to a positive factor (times the sign of
  // the determinant), so normals stay perpendicular under non-uniform scale.
  mat3 m = mat3(model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float handedness = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
  v_normal = cofactor * a_normal * handedness;
  v_world = world.xyz;
  v_colour = u_regionColours[int(a_region + 0.5)];
  v_lightClip = u_lightViewProjection * world;
  gl_Position = u_viewProjection * world;
}
)";

// Points outside the shadow map count as sunlit. The depth bias grows from 0.0015 facing the sun
// to 0.0055 edge-on, where a surface would shadow itself most, and four compared reads half a
// texel away are averaged to soften edges. Point light falloff is squared, so half the range
// leaves 0.25 of the light. Unlit surfaces skip fog as well as lighting but keep emission. u_toSun
// must have unit length, since it is used in dot products as it is.
const char* const kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_colour;
in vec4 v_lightClip;
uniform vec3 u_toSun;
uniform vec3 u_sunColour;
uniform vec3 u_ambient;
uniform vec4 u_pointPositionRange[4];
uniform vec3 u_pointColour[4];
uniform int u_pointCount;
uniform vec3 u_emission;
uniform int u_unlit;
uniform vec3 u_cameraPosition;
uniform int u_fog;
uniform vec3 u_fogColour;
uniform vec2 u_fogRange;
uniform int u_shadows;
uniform vec2 u_shadowTexel;
uniform sampler2DShadow u_shadowMap;
layout(location = 0) out vec4 o_colour;

float SunVisibility(vec3 normal) {
  if (u_shadows == 0) return 1.0;
  vec3 p = v_lightClip.xyz / v_lightClip.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = 1.0 - max(dot(normal, u_toSun), 0.0);
  float bias = 0.0015 + 0.004 * slope;
  float sum = 0.0;
  for (int y = -1; y <= 1; y += 2) {
    for (int x = -1; x <= 1; x += 2) {
      sum += texture(u_shadowMap, vec3(p.xy + vec2(float(x), float(y)) * 0.5 * u_shadowTexel, p.z - bias));
    }
  }
  return sum * 0.25;
}

void main() {
  vec3 base = v_colour.rgb;
  vec3 colour;
  if (u_unlit != 0) {
    colour = base + u_emission;
  } else {
    vec3 n = normalize(v_normal);
    vec3 light = u_ambient + u_sunColour * max(dot(n, u_toSun), 0.0) * SunVisibility(n);
    for (int i = 0; i < 4; ++i) {
      if (i >= u_pointCount) break;
      vec3 toLight = u_pointPositionRange[i].xyz - v_world;
      float d = length(toLight);
      float falloff = clamp(1.0 - d / u_pointPositionRange[i].w, 0.0, 1.0);
      light += u_pointColour[i] * max(dot(n, toLight / max(d, 1e-4)), 0.0) * falloff * falloff;
    }
    colour = base * light + u_emission;
    if (u_fog != 0) {
      float f = clamp((distance(v_world, u_cameraPosition) - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 1e-4), 0.0, 1.0);
      colour = mix(colour, u_fogColour, f);
    }
  }
  o_colour = vec4(colour, v_colour.a);
}
)";

// Must place vertices exactly as v_lightClip in kLitVertex does, or the stored depths would not
// agree with those compared later. Using the same attribute locations lets one mesh and instance
// layout serve both.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
uniform mat4 u_lightViewProjection;
void main() {
  gl_Position = u_lightViewProjection * (mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0));
}
)";

// Only depth matters here: the shadow framebuffer has no colour attachment, so this output is
// dropped.
const char* const kShadowFragment = R"(
layout(location = 0) out vec4 o_colour;
void main() { o_colour = vec4(1.0); }
)";

// Vertices 0, 1 and 2 land at clip positions (-1, -1), (3, -1) and (-1, 3), which covers the whole
// screen without any vertex attributes. Depth comes out as 1.0, so a strict less-than test against
// a buffer cleared to 1 would reject it.
const char* const kFullscreenVertex = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Unprojects the pixel onto the near and far planes and takes the difference as the view ray; both
// points need their divide by w first. The exponent 0.6 moves colour away from the horizon
// quickly: a height of 0.1 already blends about 0.25. Negating dir.y below the horizon keeps the
// base of pow from being negative, where its result is undefined.
const char* const kSkyFragment = R"(
in vec2 v_uv;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
layout(location = 0) out vec4 o_colour;
void main() {
  vec4 nearPoint = u_inverseViewProjection * vec4(v_uv * 2.0 - 1.0, -1.0, 1.0);
  vec4 farPoint = u_inverseViewProjection * vec4(v_uv * 2.0 - 1.0, 1.0, 1.0);
  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  vec3 c = dir.y >= 0.0 ? mix(u_horizon, u_top, pow(dir.y, 0.6)) : mix(u_horizon, u_bottom, pow(-dir.y, 0.6));
  o_colour = vec4(c, 1.0);
}
)";

// The corner offset is added after the view transform, so the quad always faces the camera. With
// corners at plus and minus 0.5, the size is the full edge length and v_local runs from -1 to 1.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_positionSize;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec2 v_local;
out vec4 v_colour;
void main() {
  vec4 eye = u_view * vec4(a_positionSize.xyz, 1.0);
  eye.xy += a_corner * a_positionSize.w;
  v_local = a_corner * 2.0;
  v_colour = a_colour;
  gl_Position = u_projection * eye;
}
)";

// Alpha fades with squared distance, 0.75 halfway out and 0 from radius 1, which makes the square
// quad look round. Colour is not multiplied by alpha here, unlike in kLineFragment.
const char* const kParticleFragment = R"(
in vec2 v_local;
in vec4 v_colour;
layout(location = 0) out vec4 o_colour;
void main() {
  float edge = clamp(1.0 - dot(v_local, v_local), 0.0, 1.0);
  o_colour = vec4(v_colour.rgb, v_colour.a * edge);
}
)";

// Corner x picks the end of the line and corner y the side. The offset is perpendicular to both
// the line and the ray from the camera, which turns the ribbon towards the viewer. Looking
// straight along the line, or a zero-length line, gives a cross product near zero, so a fixed up
// vector avoids dividing by it.
const char* const kLineVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec3 a_start;
layout(location = 2) in vec3 a_end;
layout(location = 3) in float a_width;
layout(location = 4) in vec4 a_colourStart;
layout(location = 5) in vec4 a_colourEnd;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
out vec4 v_colour;
out float v_side;
void main() {
  vec3 p = mix(a_start, a_end, a_corner.x);
  vec3 side = cross(a_end - a_start, p - u_cameraPosition);
  float len = length(side);
  side = len > 1e-6 ? side / len : vec3(0.0, 1.0, 0.0);
  p += side * a_corner.y * a_width * 0.5;
  v_colour = mix(a_colourStart, a_colourEnd, a_corner.x);
  v_side = a_corner.y;
  gl_Position = u_viewProjection * vec4(p, 1.0);
}
)";

// Alpha is folded into the colour, so a fully faded line outputs black, which adds nothing under
// additive blending. Brightness runs from 0.35 at the edges to 1 along the middle.
const char* const kLineFragment = R"(
in vec4 v_colour;
in float v_side;
layout(location = 0) out vec4 o_colour;
void main() {
  float core = 1.0 - abs(v_side);
  o_colour = vec4(v_colour.rgb * v_colour.a * (0.35 + 0.65 * core), 1.0);
}
)";

// Scales all channels by one factor so the hue survives: with threshold 1, colour (2, 1, 0)
// becomes (1, 0.5, 0). The small divisor floor covers black pixels.
const char* const kBrightFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform float u_threshold;
layout(location = 0) out vec4 o_colour;
void main() {
  vec3 c = texture(u_source, v_uv).rgb;
  float brightness = max(c.r, max(c.g, c.b));
  float keep = max(brightness - u_threshold, 0.0) / max(brightness, 1e-4);
  o_colour = vec4(c * keep, 1.0);
}
)";

// Blurs only along u_step, so spreading in both directions takes two passes. The fractional
// offsets rely on linear filtering to blend two texels per read. The weights sum to 1, which
// preserves overall brightness.
const char* const kBlurFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_step;
layout(location = 0) out vec4 o_colour;
void main() {
  // Nine taps folded into five bilinear reads (weights of a sigma-2 Gaussian).
  vec3 c = texture(u_source, v_uv).rgb * 0.2270270270;
  c += texture(u_source, v_uv + u_step * 1.3846153846).rgb * 0.3162162162;
  c += texture(u_source, v_uv - u_step * 1.3846153846).rgb * 0.3162162162;
  c += texture(u_source, v_uv + u_step * 3.2307692308).rgb * 0.0702702703;
  c += texture(u_source, v_uv - u_step * 3.2307692308).rgb * 0.0702702703;
  o_colour = vec4(c, 1.0);
}
)";

// Bloom and exposure come before the clamp so that values above 1 still count. Contrast pivots on
// 0.5 (at 1.2, 0.75 becomes 0.8) and can push channels below zero, hence the max before the grey
// is taken. Saturation 0 gives grey and 1 leaves colour as it is.
const char* const kCompositeFragment = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
uniform sampler2D u_bloom;
uniform int u_post;
uniform int u_useBloom;
uniform float u_bloomIntensity;
uniform float u_exposure;
uniform float u_saturation;
uniform float u_contrast;
layout(location = 0) out vec4 o_colour;
void main() {
  vec3 c = texture(u_scene, v_uv).rgb;
  if (u_post != 0) {
    if (u_useBloom != 0) c += texture(u_bloom, v_uv).rgb * u_bloomIntensity;
    c *= u_exposure;
    c = (c - 0.5) * u_contrast + 0.5;
    float grey = dot(max(c, 0.0), vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(grey), c, u_saturation);
  }
  o_colour = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Maps pixels to clip space with the origin at the bottom left: on a width of 1920, x 960 becomes
// 0. Neither component of u_screen may be zero.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_uv = a_uv;
  v_colour = a_colour;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vertex colour tints the texture and scales its alpha; opaque white leaves it unchanged.
const char* const kOverlayFragment = R"(
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_colour;
void main() { o_colour = texture(u_texture, v_uv) * v_colour; }
)";

}  // namespace engine::glsl
