/*
 * Allocates and frees the textures, renderbuffers and framebuffers that a frame is drawn through.
 * Resize compares the wanted sizes with the stored ones and rebuilds the four picture targets as a
 * group and the shadow map separately. The colour format follows from hdr_, which the constructor
 * reads from the context.
 */
#include "engine/render/GlTargets.h"

#include <epoxy/gl.h>
#include <glm/common.hpp>

#include <algorithm>

namespace engine {
namespace {

// Textures and renderbuffers have separate names, so the flag must match how depth was made. The
// reset zeroes names and size, which makes a second call harmless.
void Destroy(GlTarget& t, bool depthIsTexture) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.colour) glDeleteTextures(1, &t.colour);
  if (t.depth) {
    if (depthIsTexture) {
      glDeleteTextures(1, &t.depth);
    } else {
      glDeleteRenderbuffers(1, &t.depth);
    }
  }
  t = GlTarget{};
}

GLuint MakeColourTexture(glm::ivec2 size, GLint internalFormat, GLenum type) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size.x, size.y, 0, GL_RGBA, type, nullptr);
  // There are no mipmaps, and the default minifying filter would need them. Clamping keeps blur
  // samples at one edge from picking up the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

void MakeColourTarget(GlTarget& t, glm::ivec2 size, GLint internalFormat, GLenum type, bool withDepth) {
  t.size = size;
  t.colour = MakeColourTexture(size, internalFormat, type);
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
  if (withDepth) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
}

}  // namespace

// Desktop GL 3 can always render to half floats; ES 3.0 needs the extension.
GlTargets::GlTargets() { hdr_ = epoxy_is_desktop_gl() || epoxy_has_gl_extension("GL_EXT_color_buffer_float"); }

GlTargets::~GlTargets() {
  Destroy(scene, false);
  Destroy(bloomA, false);
  Destroy(bloomB, false);
  Destroy(final, false);
  Destroy(shadow, true);
}

void GlTargets::Resize(glm::ivec2 size, int shadowMapSize) {
  size = glm::max(size, glm::ivec2(1));
  // The scene's size stands for all four targets, as they are always made together.
  if (scene.size != size) {
    Destroy(scene, false);
    Destroy(bloomA, false);
    Destroy(bloomB, false);
    Destroy(final, false);
    const GLint sceneFormat = hdr_ ? GL_RGBA16F : GL_RGBA8;
    const GLenum sceneType = hdr_ ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE;
    MakeColourTarget(scene, size, sceneFormat, sceneType, true);
    // Halving rounds down, 1280x721 giving 640x360, and the lower limit keeps a one-pixel side
    // from becoming 0.
    const glm::ivec2 half = glm::max(size / 2, glm::ivec2(1));
    MakeColourTarget(bloomA, half, sceneFormat, sceneType, false);
    MakeColourTarget(bloomB, half, sceneFormat, sceneType, false);
    MakeColourTarget(final, size, GL_RGBA8, GL_UNSIGNED_BYTE, false);
  }
  if (shadow.size.x != shadowMapSize) {
    Destroy(shadow, true);
    shadow.size = glm::ivec2(shadowMapSize);
    glGenTextures(1, &shadow.depth);
    glBindTexture(GL_TEXTURE_2D, shadow.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the result of comparing a reference depth with the stored one, not the
    // depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadow.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow.depth, 0);
    const GLenum none = GL_NONE;
    // With no colour attachment, desktop GL may treat the framebuffer as incomplete unless drawing
    // and reading colour are both turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
