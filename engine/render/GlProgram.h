#pragma once
// One linked GLSL program. Sources are written once for GLSL 3.30 core and GLSL ES 3.00: the
// version line and default precisions are prefixed here to suit the current context.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links for the current context; false with `error` ("name: log") on failure.
  bool Build(std::string_view name, std::string_view vertex, std::string_view fragment, std::string* error);
  void Use() const;
  // Uniform location, -1 when the program has no such active uniform.
  int Uniform(const char* name) const;
  std::uint32_t Id() const { return program_; }

 private:
  std::uint32_t program_ = 0;
};

}  // namespace engine
