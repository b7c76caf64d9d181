#pragma once
// GLSL sources shared by the desktop and ES contexts (GlProgram adds the version line).
// Attribute locations: 0 position, 1 normal, 2 region, 3-6 instance model matrix columns.
namespace engine::glsl {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kFullscreenVertex;  // one triangle from gl_VertexID; v_uv in [0, 1]
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace engine::glsl
