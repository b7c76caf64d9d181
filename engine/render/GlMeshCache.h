#pragma once
// GPU copies of meshes, uploaded on first use and kept by mesh id until released. Each has a
// vertex array whose attributes 3-6 (the instance matrix) read the buffer bound by the caller.
// Needs the current GL context for every call, including destruction.
#include "engine/render/Mesh.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

struct GpuMesh {
  std::uint32_t vertexArray = 0;
  std::uint32_t vertexBuffer = 0;
  std::uint32_t indexBuffer = 0;
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  const GpuMesh& Get(const Mesh& mesh);
  void Release(std::uint32_t meshId);
  std::size_t Count() const { return meshes_.size(); }

 private:
  std::unordered_map<std::uint32_t, GpuMesh> meshes_;
};

}  // namespace engine
