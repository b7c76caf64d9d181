/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting GL program. Build
 * takes both sources through Compile, which prefixes Header's text, and stores the program only
 * once linking has succeeded, so a failed rebuild leaves the previous one usable. Ownership moves
 * with the object, and a moved-from one holds 0.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

// GLSL wants the version line first, so sources must not carry their own. ES has no default
// precision for shadow samplers, hence the explicit lines.
std::string Header() {
  if (epoxy_is_desktop_gl()) return "#version 330 core\n";
  return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
         "precision highp sampler2DShadow;\n";
}

// Returns 0 on failure, with the compiler's message in log; otherwise the caller owns the shader.
GLuint Compile(GLenum type, std::string_view source, std::string* log) {
  const std::string full = Header() + std::string(source);
  const char* text = full.c_str();
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so the buffer is a valid empty string when the driver gives no
    // log.
    std::vector<char> buffer(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, buffer.data());
    *log = buffer.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_ != 0) glDeleteProgram(program_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : program_(std::exchange(other.program_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (program_ != 0) glDeleteProgram(program_);
    program_ = std::exchange(other.program_, 0);
  }
  return *this;
}

bool GlProgram::Build(std::string_view name, std::string_view vertex, std::string_view fragment, std::string* error) {
  std::string log;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, &log);
  if (vs == 0) {
    *error = fmt::format("{} vertex shader: {}", name, log);
    return false;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, &log);
  if (fs == 0) {
    glDeleteShader(vs);
    *error = fmt::format("{} fragment shader: {}", name, log);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> buffer(static_cast<std::size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program, length, nullptr, buffer.data());
    glDeleteProgram(program);
    *error = fmt::format("{} link: {}", name, buffer.data());
    return false;
  }
  if (program_ != 0) glDeleteProgram(program_);
  program_ = program;
  return true;
}

void GlProgram::Use() const { glUseProgram(program_); }

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace engine
