/*
 * Turns a render list into GL calls. Render has the planner fill plan_, uploads the frame's
 * instances, particles and lines once, and lets the Draw methods pick slices of those shared
 * buffers by first index and count. The picture travels from the scene target through DrawPost
 * into the final target, takes the overlay on top and is then copied to framebuffer 0. ReadPixels
 * reads the final target, so it returns the picture of the last Render. GL state leaks from one
 * method to the next, so each pass sets what it depends on, and the order of calls in Render
 * matters.
 */
#include "engine/render/GlRenderer.h"

#include "engine/render/GlShaders.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// DrawParticles reads a particle as two vec4 attributes at bytes 0 and 16, so the struct must hold
// eight floats without padding.
static_assert(sizeof(ParticleVertex) == 32, "particles are uploaded as they are stored");
// The offsets prove that the floats are packed: a takes bytes 0-11, b 12-23, width 24-27, colourA
// 28-43, and colourB starts at 44.
static_assert(offsetof(LineSegment, b) == 12 && offsetof(LineSegment, width) == 24 &&
                  offsetof(LineSegment, colourA) == 28 && offsetof(LineSegment, colourB) == 44,
              "line segments are uploaded as they are stored");

// With a buffer bound, GL takes the pointer argument of attribute and index calls as a byte offset
// into that buffer, hence the cast.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Streams `bytes` into `buffer`, orphaning the previous contents so the driver need not wait.
void Stream(GLuint buffer, const void* data, std::size_t bytes) {
  // The buffer stays bound to GL_ARRAY_BUFFER on return. Only its storage is replaced, not its
  // name, so vertex arrays that already refer to it remain valid.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

}  // namespace

// The constructor is private, so make_unique cannot be used here. When Build fails, the unique_ptr
// destroys the partly built renderer and frees what it had created.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
  std::unique_ptr<GlRenderer> renderer(new GlRenderer());
  if (!renderer->Build(error)) return nullptr;
  return renderer;
}

// GL ignores the name 0 when deleting, so this also works after a Build that stopped before the
// buffers were made. The context must still be current.
GlRenderer::~GlRenderer() {
  const GLuint buffers[] = {instanceBuffer_, particleBuffer_, lineBuffer_, cornerBuffer_, overlayBuffer_};
  glDeleteBuffers(5, buffers);
  const GLuint arrays[] = {particleArray_, lineArray_, overlayArray_, emptyArray_};
  glDeleteVertexArrays(4, arrays);
}

// Runs once, from Create. Programs come first, because the uniform lookups and sampler assignments
// below need them linked; buffers and vertex arrays follow.
bool GlRenderer::Build(std::string* error) {
  using namespace glsl;
  // The chain stops at the first program that fails, so `error` describes that one and the later
  // programs are not attempted.
  if (!lit_.Build("lit", kLitVertex, kLitFragment, error) ||
      !shadow_.Build("shadow", kShadowVertex, kShadowFragment, error) ||
      !sky_.Build("sky", kFullscreenVertex, kSkyFragment, error) ||
      !particles_.Build("particles", kParticleVertex, kParticleFragment, error) ||
      !lines_.Build("lines", kLineVertex, kLineFragment, error) ||
      !bright_.Build("bright", kFullscreenVertex, kBrightFragment, error) ||
      !blur_.Build("blur", kFullscreenVertex, kBlurFragment, error) ||
      !composite_.Build("composite", kFullscreenVertex, kCompositeFragment, error) ||
      !overlay_.Build("overlay", kOverlayVertex, kOverlayFragment, error))
    return false;
  const GlProgram& l = lit_;
  // The initialiser is positional: the order here must match the member order of LitUniforms, or
  // values would silently go to the wrong uniform. A name ending in [0] gives the location of an
  // array's first element, from which the glUniform*v calls fill several.
  litU_ = LitUniforms{l.Uniform("u_viewProjection"),
                      l.Uniform("u_lightViewProjection"),
                      l.Uniform("u_regionColours[0]"),
                      l.Uniform("u_toSun"),
                      l.Uniform("u_sunColour"),
                      l.Uniform("u_ambient"),
                      l.Uniform("u_pointPositionRange[0]"),
                      l.Uniform("u_pointColour[0]"),
                      l.Uniform("u_pointCount"),
                      l.Uniform("u_emission"),
                      l.Uniform("u_unlit"),
                      l.Uniform("u_cameraPosition"),
                      l.Uniform("u_fog"),
                      l.Uniform("u_fogColour"),
                      l.Uniform("u_fogRange"),
                      l.Uniform("u_shadows"),
                      l.Uniform("u_shadowTexel"),
                      l.Uniform("u_shadowMap")};
  // Sampler units are stored in the program, so setting them once is enough, but glUniform1i acts
  // on the program in use, so Use has to come first. The lit program reads the shadow map from
  // unit 1, and composite reads bloom from there.
  lit_.Use();
  glUniform1i(litU_.shadowMap, 1);
  for (GlProgram* p : {&bright_, &blur_}) {
    p->Use();
    glUniform1i(p->Uniform("u_source"), 0);
  }
  composite_.Use();
  glUniform1i(composite_.Uniform("u_scene"), 0);
  glUniform1i(composite_.Uniform("u_bloom"), 1);
  overlay_.Use();
  glUniform1i(overlay_.Uniform("u_texture"), 0);

  // The names go into the members at once, so the destructor frees them even if the error check at
  // the end fails.
  GLuint buffers[5];
  glGenBuffers(5, buffers);
  instanceBuffer_ = buffers[0];
  particleBuffer_ = buffers[1];
  lineBuffer_ = buffers[2];
  cornerBuffer_ = buffers[3];
  overlayBuffer_ = buffers[4];
  GLuint arrays[4];
  glGenVertexArrays(4, arrays);
  particleArray_ = arrays[0];
  lineArray_ = arrays[1];
  overlayArray_ = arrays[2];
  emptyArray_ = arrays[3];

  // Triangle-strip corners: particles span a unit quad around their centre; lines run from
  // t = 0 (start) to t = 1 (end) with sides −1 and +1.
  const float corners[16] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f,
                             0.0f,  -1.0f, 1.0f, -1.0f, 0.0f,  1.0f, 1.0f, 1.0f};
  // Both shapes share one buffer: the particle quad fills bytes 0-31 and the line strip bytes
  // 32-63, which is why the line array below starts at offset 32.
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glBindVertexArray(particleArray_);
  glEnableVertexAttribArray(0);
  // An attribute pointer records the buffer bound at the time of the call, so cornerBuffer_ must
  // still be bound here and for the line array.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, Offset(0));
  // Divisor 1 advances these attributes once per instance instead of once per corner. Their
  // pointers are set in DrawParticles, since the start offset differs from pass to pass.
  for (GLuint a = 1; a <= 2; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(lineArray_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, Offset(32));
  // The five per-segment attributes work the same way: DrawLines sets their pointers.
  for (GLuint a = 1; a <= 5; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(overlayArray_);
  // An overlay vertex is eight floats, 32 bytes: position at 0, texture coordinates at 8, colour
  // at 16. These pointers never change, because DrawOverlay selects its runs by first vertex
  // rather than by byte offset.
  glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 32, Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 32, Offset(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 32, Offset(16));
  glBindVertexArray(0);
  if (glGetError() != GL_NO_ERROR) {
    *error = "GL reported an error while creating the renderer's buffers";
    return false;
  }
  return true;
}

// The returned reference is to plan_, which the next Render overwrites. Drawing uses plan_.size,
// not the `size` argument, once the plan is made.
const FramePlan& GlRenderer::Render(const RenderList& list, glm::ivec2 size) {
  planner_.Plan(list, size, labels_, plan_);
  drawCalls_ = 0;
  ++frame_;
  // Meshes unused for ten seconds at 60 Hz are most likely gone with their owners; one that
  // comes back is uploaded again.
  if (frame_ % kSweepInterval == 0) meshes_.Sweep(frame_, kSweepInterval);
  // Must come before any drawing: the passes below bind these framebuffers, and DrawCamera divides
  // by the shadow map's size.
  targets_.Resize(plan_.size, FramePlan::kShadowMapSize);
  // glClear obeys the scissor test and the write masks, so a setting left over from earlier GL
  // work would leave parts of the targets uncleared.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  // One upload serves the shadow pass and every camera, each of which finds its matrices through
  // Batch::firstInstance.
  Stream(instanceBuffer_, plan_.instances.data(), plan_.instances.size() * sizeof(glm::mat4));
  if (!plan_.particles.empty())
    Stream(particleBuffer_, plan_.particles.data(), plan_.particles.size() * sizeof(ParticleVertex));
  if (!plan_.lines.empty()) Stream(lineBuffer_, plan_.lines.data(), plan_.lines.size() * sizeof(LineSegment));

  // The shadow map has to be complete before the cameras, whose lit shader has it bound as a
  // texture.
  if (plan_.shadows) DrawShadowMap(list);

  // Clears the whole target, so pixels outside every camera's viewport hold the list's clear
  // colour instead of the previous frame.
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.scene.framebuffer);
  glViewport(0, 0, plan_.size.x, plan_.size.y);
  const Colour& clear = list.clearColour;
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const CameraPass& pass : plan_.passes) DrawCamera(list, pass);
  // DrawCamera leaves the scissor test on; without this the last camera's rectangle would clip the
  // post-processing and the overlay.
  glDisable(GL_SCISSOR_TEST);

  DrawPost(list);
  DrawOverlay();

  // Both sides must be positive for the output size to count: {0, 0} and {800, 0} alike fall back
  // to the render size.
  const glm::ivec2 output = outputSize_.x > 0 && outputSize_.y > 0 ? outputSize_ : plan_.size;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_.final.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Drawing to the window's framebuffer (viewport and clear) lets the driver notice a resized
  // window before the copy; a blit alone may still see the old size.
  glViewport(0, 0, output.x, output.y);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Equal sizes give an exact pixel copy. Otherwise the picture is stretched to fill the output
  // with linear filtering, for example 1280x720 to 1920x1080, and its aspect ratio is not kept.
  glBlitFramebuffer(0, 0, plan_.size.x, plan_.size.y, 0, 0, output.x, output.y, GL_COLOR_BUFFER_BIT,
                    output == plan_.size ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  plan_.stats.drawCalls = drawCalls_;
  return plan_;
}

// Points the four matrix columns, attributes 3 to 6, at the batch's first matrix. With
// firstInstance 10 the base is 640 bytes and the columns start at 640, 656, 672 and 688. Moving
// the pointers stands in for a base-instance draw, which neither GL 3.3 nor ES 3.0 has in core.
// The mesh's vertex array must be bound beforehand, because the pointers are recorded in it.
void GlRenderer::BindInstances(std::uint32_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(glm::mat4);
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4), Offset(base + column * 16));
  }
}

// Draws the shadow batches, a separate range of plan_.batches, as depth only from the light's
// view. It leaves its own viewport and culling state behind, which DrawCamera sets anew.
void GlRenderer::DrawShadowMap(const RenderList& /*list*/) {
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.shadow.framebuffer);
  glViewport(0, 0, targets_.shadow.size.x, targets_.shadow.size.y);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);  // thin and open shapes cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, by a part that grows with the surface's slope and
  // a constant part, so that lit surfaces do not shadow themselves through rounding.
  glPolygonOffset(1.5f, 3.0f);
  shadow_.Use();
  glUniformMatrix4fv(shadow_.Uniform("u_lightViewProjection"), 1, GL_FALSE, glm::value_ptr(plan_.lightViewProjection));
  for (std::uint32_t b = 0; b < plan_.shadowBatchCount; ++b) {
    const Batch& batch = plan_.batches[plan_.firstShadowBatch + b];
    const GpuMesh& gpu = meshes_.Get(*batch.mesh, frame_);
    glBindVertexArray(gpu.vertexArray);
    BindInstances(batch.firstInstance);
    const SubMesh& sm = batch.mesh->Data().submeshes[batch.submesh];
    // The index offset is in bytes: a submesh starting at index 36 begins at byte 144, as each
    // index takes four.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                            Offset(sm.firstIndex * sizeof(std::uint32_t)), static_cast<GLsizei>(batch.instanceCount));
    CountDraw();
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
}

// Draws one camera into its rectangle of the shared scene target. Opaque batches go first to fill
// the depth buffer; blended batches, particles and lines then test against it without writing to
// it.
void GlRenderer::DrawCamera(const RenderList& list, const CameraPass& pass) {
  const CameraView& camera = list.cameras[pass.camera];
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.scene.framebuffer);
  glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
  // The viewport does not limit glClear; only the scissor box keeps this camera's clear from
  // wiping the pictures of the others.
  glEnable(GL_SCISSOR_TEST);
  glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
  // A depth clear does nothing while depth writes are masked off, so the mask must be on before
  // the switch.
  glDepthMask(GL_TRUE);
  const glm::mat4 viewProjection = pass.projection * pass.view;
  switch (camera.clear) {
    case CameraClear::Sky: {
      // Colour needs no clear, because the sky triangle covers the whole viewport. With the depth
      // test off it writes no depth either, so everything drawn later lands in front of it.
      glClear(GL_DEPTH_BUFFER_BIT);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_BLEND);
      glDisable(GL_CULL_FACE);
      sky_.Use();
      const SkyGradient& sky = list.environment.sky;
      glUniformMatrix4fv(sky_.Uniform("u_inverseViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(glm::inverse(viewProjection)));
      glUniform3fv(sky_.Uniform("u_top"), 1, glm::value_ptr(sky.top));
      glUniform3fv(sky_.Uniform("u_horizon"), 1, glm::value_ptr(sky.horizon));
      glUniform3fv(sky_.Uniform("u_bottom"), 1, glm::value_ptr(sky.bottom));
      glBindVertexArray(emptyArray_);
      // No vertex data is read: the shader derives the corners from gl_VertexID. A core context
      // still requires a bound vertex array, which is what emptyArray_ is for.
      glDrawArrays(GL_TRIANGLES, 0, 3);
      CountDraw();
      break;
    }
    case CameraClear::SolidColour:
      glClearColor(camera.clearColour.r, camera.clearColour.g, camera.clearColour.b, camera.clearColour.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    // Keeps the colours of earlier cameras but forgets their depth, so this camera draws over
    // them. With Nothing, the old depth stays and can still hide this camera's objects.
    case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClear::Nothing: break;
  }

  const Environment& env = list.environment;
  // The glUniform calls below act on the program in use, and DrawBatches also counts on lit_ still
  // being current.
  lit_.Use();
  glUniformMatrix4fv(litU_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(litU_.lightViewProjection, 1, GL_FALSE, glm::value_ptr(plan_.lightViewProjection));
  // The light direction points away from the sun, so it is negated: (0, -2, 0) becomes (0, 1, 0).
  // A direction of almost no length cannot be normalised without dividing by zero, so straight up
  // is used instead.
  const glm::vec3 toSun =
      glm::length(env.sun.direction) > 1e-6f ? -glm::normalize(env.sun.direction) : glm::vec3(0, 1, 0);
  glUniform3fv(litU_.toSun, 1, glm::value_ptr(toSun));
  const glm::vec3 sunColour = glm::vec3(env.sun.colour) * std::max(env.sun.intensity, 0.0f);
  glUniform3fv(litU_.sunColour, 1, glm::value_ptr(sunColour));
  glUniform3fv(litU_.ambient, 1, glm::value_ptr(glm::vec3(env.ambient)));
  glm::vec4 pointPositions[RenderList::kMaxPointLights];
  glm::vec3 pointColours[RenderList::kMaxPointLights];
  // pass.pointLights holds indices into list.pointLights, not lights. The count must not exceed
  // kMaxPointLights, the size of both local arrays. The range travels in the w of the position.
  for (std::uint32_t l = 0; l < pass.pointLightCount; ++l) {
    const PointLight& light = list.pointLights[pass.pointLights[l]];
    pointPositions[l] = glm::vec4(light.position, light.range);
    pointColours[l] = glm::vec3(light.colour) * light.intensity;
  }
  // Without lights the arrays are uninitialised, so they are not uploaded; the count of 0 is still
  // sent, replacing the previous camera's.
  if (pass.pointLightCount > 0) {
    glUniform4fv(litU_.pointPositionRange, static_cast<GLsizei>(pass.pointLightCount),
                 glm::value_ptr(pointPositions[0]));
    glUniform3fv(litU_.pointColour, static_cast<GLsizei>(pass.pointLightCount), glm::value_ptr(pointColours[0]));
  }
  glUniform1i(litU_.pointCount, static_cast<GLint>(pass.pointLightCount));
  glUniform3fv(litU_.cameraPosition, 1, glm::value_ptr(camera.position));
  glUniform1i(litU_.fog, env.fog.enabled ? 1 : 0);
  glUniform3fv(litU_.fogColour, 1, glm::value_ptr(glm::vec3(env.fog.colour)));
  glUniform2f(litU_.fogRange, env.fog.start, env.fog.end);
  glUniform1i(litU_.shadows, plan_.shadows ? 1 : 0);
  // The size of one shadow map texel in texture coordinates; a map 1024 wide would give about
  // 0.00098.
  glUniform2f(litU_.shadowTexel, 1.0f / static_cast<float>(targets_.shadow.size.x),
              1.0f / static_cast<float>(targets_.shadow.size.y));
  // Unit 1 is the one Build assigned to u_shadowMap. Unit 0 is made active again so that later
  // texture binds do not replace the shadow map.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, targets_.shadow.depth);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view matrix mirrors z (world frame to GL eye space), which turns the meshes'
  // outward-facing winding clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  // A pass stores its opaque batches first and the blended ones right after: with firstBatch 10, 4
  // opaque and 2 blended, the calls cover 10-13 and 14-15.
  DrawBatches(list, pass, pass.firstBatch, pass.opaqueBatches);
  if (pass.blendedBatches > 0) {
    glEnable(GL_BLEND);
    // Blended surfaces are still hidden by nearer opaque ones, but must not write depth, or they
    // would cut out other transparent things drawn behind them later.
    glDepthMask(GL_FALSE);
    DrawBatches(list, pass, pass.firstBatch + pass.opaqueBatches, pass.blendedBatches);
  }
  glBindVertexArray(0);
  DrawParticles(pass);
  DrawLines(pass);
  // Undoes what the blended draws, particles and lines changed.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws `count` batches from plan_.batches with lit_ in use. Depth and blend switches belong to
// the caller; the blend function set here has no effect while blending is off.
void GlRenderer::DrawBatches(const RenderList& /*list*/, const CameraPass& /*pass*/, std::uint32_t first,
                             std::uint32_t count) {
  glm::vec4 regionColours[MeshData::kMaxRegions];
  for (std::uint32_t b = first; b < first + count; ++b) {
    const Batch& batch = plan_.batches[b];
    const Material& material = *batch.material;
    const MeshData& data = batch.mesh->Data();
    // Limits the count to the local array's size; region properties past kMaxRegions are not
    // uploaded.
    const std::size_t regions = std::min<std::size_t>(data.regionProperties.size(), MeshData::kMaxRegions);
    for (std::size_t r = 0; r < regions; ++r) regionColours[r] = material.ResolveColour(data.regionProperties[r]);
    glUniform4fv(litU_.regionColours, static_cast<GLsizei>(regions), glm::value_ptr(regionColours[0]));
    glUniform3fv(litU_.emission, 1, glm::value_ptr(glm::vec3(material.Emission())));
    glUniform1i(litU_.unlit, material.Unlit() ? 1 : 0);
    // Both modes scale the source by its alpha, but additive keeps the full destination. Source
    // 0.8 at alpha 0.5 over 0.4 gives 0.8 when additive and 0.6 otherwise.
    if (material.Blend() == BlendMode::Additive) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    const GpuMesh& gpu = meshes_.Get(*batch.mesh, frame_);
    // The vertex array must be bound before BindInstances, which writes its pointers into
    // whichever array is current.
    glBindVertexArray(gpu.vertexArray);
    BindInstances(batch.firstInstance);
    const SubMesh& sm = data.submeshes[batch.submesh];
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                            Offset(sm.firstIndex * sizeof(std::uint32_t)), static_cast<GLsizei>(batch.instanceCount));
    CountDraw();
  }
}

// Draws the pass's slice of the particle buffer in two runs, alpha-blended first and additive
// after. With firstParticle 100, 30 alpha and 20 additive particles, the runs are 100-129 and
// 130-149. The depth test is still on from DrawCamera, so nearer solid geometry hides particles.
void GlRenderer::DrawParticles(const CameraPass& pass) {
  if (pass.alphaParticles + pass.additiveParticles == 0) return;
  particles_.Use();
  glUniformMatrix4fv(particles_.Uniform("u_view"), 1, GL_FALSE, glm::value_ptr(pass.view));
  glUniformMatrix4fv(particles_.Uniform("u_projection"), 1, GL_FALSE, glm::value_ptr(pass.projection));
  glBindVertexArray(particleArray_);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  std::uint32_t first = pass.firstParticle;
  for (int additive = 0; additive < 2; ++additive) {
    const std::uint32_t count = additive ? pass.additiveParticles : pass.alphaParticles;
    // Skipping an empty run leaves `first` correct, since it would have advanced by 0.
    if (count == 0) continue;
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    // The second run in the example above starts at particle 130, byte 4160. Only the per-instance
    // pointers move; the corner attribute keeps its setting from Build.
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(ParticleVertex);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), Offset(base));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), Offset(base + 16));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    CountDraw();
    first += count;
  }
  glBindVertexArray(0);
}

// Draws each segment as one instance of the four-corner strip, reading the pass's slice of the
// line buffer.
void GlRenderer::DrawLines(const CameraPass& pass) {
  if (pass.lineCount == 0) return;
  lines_.Use();
  glUniformMatrix4fv(lines_.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(pass.projection * pass.view));
  // The last column of the inverted view matrix is the camera's position in the world, so the pass
  // alone is enough and the CameraView is not needed.
  glm::vec3 eye = glm::vec3(glm::inverse(pass.view)[3]);
  glUniform3fv(lines_.Uniform("u_cameraPosition"), 1, glm::value_ptr(eye));
  glBindVertexArray(lineArray_);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Adds the shader's colour unscaled by alpha. Since addition gives the same sum in either order,
  // segments need no sorting.
  glBlendFunc(GL_ONE, GL_ONE);
  glDepthMask(GL_FALSE);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
  const std::size_t base = static_cast<std::size_t>(pass.firstLine) * sizeof(LineSegment);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(LineSegment), Offset(base + offsetof(LineSegment, a)));
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(LineSegment), Offset(base + offsetof(LineSegment, b)));
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(LineSegment), Offset(base + offsetof(LineSegment, width)));
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(LineSegment), Offset(base + offsetof(LineSegment, colourA)));
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(LineSegment), Offset(base + offsetof(LineSegment, colourB)));
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(pass.lineCount));
  CountDraw();
  glBindVertexArray(0);
}

// Runs full-screen triangles that take the scene colour to the final target. Bloom goes from the
// scene to bloomA (bright parts), to bloomB (horizontal blur) and back to bloomA (vertical blur).
// Two targets are needed because a texture must not be sampled while it is being drawn into.
void GlRenderer::DrawPost(const RenderList& list) {
  const PostProcessSettings& post = list.post;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyArray_);
  glActiveTexture(GL_TEXTURE0);
  if (plan_.bloom) {
    const glm::ivec2 half = targets_.bloomA.size;
    glViewport(0, 0, half.x, half.y);
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.bloomA.framebuffer);
    bright_.Use();
    glUniform1f(bright_.Uniform("u_threshold"), std::max(post.bloomThreshold, 0.0f));
    glBindTexture(GL_TEXTURE_2D, targets_.scene.colour);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw();
    blur_.Use();
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.bloomB.framebuffer);
    // The step is one texel along a single axis: for a target 640 wide it is 0.0015625 across and
    // 0 down. The second pass swaps the axes.
    glUniform2f(blur_.Uniform("u_step"), 1.0f / static_cast<float>(half.x), 0.0f);
    glBindTexture(GL_TEXTURE_2D, targets_.bloomA.colour);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw();
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.bloomA.framebuffer);
    glUniform2f(blur_.Uniform("u_step"), 0.0f, 1.0f / static_cast<float>(half.y));
    glBindTexture(GL_TEXTURE_2D, targets_.bloomB.colour);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw();
  }
  // This pass runs even with post-processing off, because the overlay, the window copy and
  // ReadPixels all use the final target.
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.final.framebuffer);
  glViewport(0, 0, plan_.size.x, plan_.size.y);
  composite_.Use();
  glUniform1i(composite_.Uniform("u_post"), post.enabled ? 1 : 0);
  glUniform1i(composite_.Uniform("u_useBloom"), plan_.bloom ? 1 : 0);
  glUniform1f(composite_.Uniform("u_bloomIntensity"), std::max(post.bloomIntensity, 0.0f));
  // Exposure is counted in stops: 0 leaves the brightness alone, 1 doubles it and -1 halves it.
  glUniform1f(composite_.Uniform("u_exposure"), std::exp2(post.postExposure));
  // Maps -100..100 to a factor of 0..2, with 0 giving 1: a contrast of 25 becomes 1.25, and 150 is
  // clamped to 2. Saturation is mapped the same way.
  glUniform1f(composite_.Uniform("u_contrast"), 1.0f + std::clamp(post.contrast, -100.0f, 100.0f) / 100.0f);
  glUniform1f(composite_.Uniform("u_saturation"), 1.0f + std::clamp(post.saturation, -100.0f, 100.0f) / 100.0f);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, targets_.bloomA.colour);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, targets_.scene.colour);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  CountDraw();
  glBindVertexArray(0);
}

// Expands each quad into two triangles, uploads them all at once and draws them over the final
// picture in list order. Coming after DrawPost, the overlay is untouched by exposure, bloom and
// colour grading.
void GlRenderer::DrawOverlay() {
  if (plan_.overlay.empty()) return;
  overlayVertices_.clear();
  for (const OverlayQuad& q : plan_.overlay) {
    // rect holds a corner and a size, while uv holds two opposite corners. Rect (10, 20, 100, 50)
    // spans x 10 to 110 and y 20 to 70.
    const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.z, y1 = q.rect.y + q.rect.w;
    float corners[6][4] = {{x0, y0, q.uv.x, q.uv.y}, {x1, y0, q.uv.z, q.uv.y}, {x1, y1, q.uv.z, q.uv.w},
                           {x0, y0, q.uv.x, q.uv.y}, {x1, y1, q.uv.z, q.uv.w}, {x0, y1, q.uv.x, q.uv.w}};
    if (q.useCorners) {
      // A quad with its own corners lists them around its outline; 0-1-2 and 0-2-3 split it along
      // the diagonal from 0 to 2, replacing the rectangle computed above.
      constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
      for (int v = 0; v < 6; ++v) {
        const auto k = static_cast<std::size_t>(kOrder[v]);
        corners[v][0] = q.corners[k].x;
        corners[v][1] = q.corners[k].y;
        corners[v][2] = q.cornerUv[k].x;
        corners[v][3] = q.cornerUv[k].y;
      }
    }
    for (const auto& c : corners) {
      overlayVertices_.insert(overlayVertices_.end(),
                              {c[0], c[1], c[2], c[3], q.colour.r, q.colour.g, q.colour.b, q.colour.a});
    }
  }
  Stream(overlayBuffer_, overlayVertices_.data(), overlayVertices_.size() * sizeof(float));
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.final.framebuffer);
  glViewport(0, 0, plan_.size.x, plan_.size.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  overlay_.Use();
  glUniform2f(overlay_.Uniform("u_screen"), static_cast<float>(plan_.size.x), static_cast<float>(plan_.size.y));
  glBindVertexArray(overlayArray_);
  glActiveTexture(GL_TEXTURE0);
  // Merges neighbouring quads with the same texture into one draw. Quads further apart are not
  // merged, as reordering would change what blends over what. The loop runs one step past the end
  // to flush the last run: for textures A, A, B it draws vertices 0-11 at q = 2 and 12-17 at q =
  // 3.
  std::size_t runStart = 0;
  for (std::size_t q = 1; q <= plan_.overlay.size(); ++q) {
    if (q < plan_.overlay.size() && plan_.overlay[q].texture == plan_.overlay[runStart].texture) continue;
    glBindTexture(GL_TEXTURE_2D, textures_.Get(plan_.overlay[runStart].texture));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(runStart * 6), static_cast<GLsizei>((q - runStart) * 6));
    CountDraw();
    runStart = q;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

void GlRenderer::Finish() { glFinish(); }

// Gives the picture at render size, whatever the output size is. Returns nullopt before the first
// Render or when GL reports an error.
std::optional<Image> GlRenderer::ReadPixels() {
  if (plan_.size.x <= 0 || targets_.final.framebuffer == 0) return std::nullopt;
  Image image(plan_.size.x, plan_.size.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_.final.framebuffer);
  // Rows are written without padding, width times four bytes each, regardless of the alignment set
  // earlier.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, plan_.size.x, plan_.size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (glGetError() != GL_NO_ERROR) return std::nullopt;
  // GL returns the bottom row first, so the rows are reversed to put the top of the picture first.
  image.FlipVertically();
  return image;
}

}  // namespace engine
