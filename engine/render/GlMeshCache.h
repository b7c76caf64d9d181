#pragma once
// GPU copies of meshes, uploaded on first use and kept by mesh id until released or left unused
// for a while (Sweep), so meshes freed by their owners do not pin GPU memory. Each has a vertex
// array whose attributes 3-6 (the instance matrix) read the buffer bound by the caller.
// Needs the current GL context for every call, including destruction.
#include "engine/render/Mesh.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

struct GpuMesh {
  std::uint32_t vertexArray = 0;
  std::uint32_t vertexBuffer = 0;
  std::uint32_t indexBuffer = 0;
  std::uint64_t lastUsed = 0;  // frame number
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The mesh's upload, made now if needed; marks it used in `frame`.
  const GpuMesh& Get(const Mesh& mesh, std::uint64_t frame);
  void Release(std::uint32_t meshId);
  // Deletes uploads not used in the last `idleFrames` frames before `frame`.
  void Sweep(std::uint64_t frame, std::uint64_t idleFrames);
  std::size_t Count() const { return meshes_.size(); }

 private:
  std::unordered_map<std::uint32_t, GpuMesh> meshes_;
};

}  // namespace engine
