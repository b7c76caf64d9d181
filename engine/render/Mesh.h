#pragma once
// An immutable mesh shared by renderers (hold it as std::shared_ptr<const Mesh>). The GL
// backend uploads it on first use and keeps the upload until the renderer is destroyed or
// the mesh is released through Renderer::Forget. Ids are unique for the life of the process.
#include "engine/render/MeshData.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Mesh {
 public:
  Mesh(std::string name, MeshData data);

  std::uint32_t Id() const { return id_; }
  const std::string& Name() const { return name_; }
  const MeshData& Data() const { return data_; }
  const Bounds& LocalBounds() const { return data_.bounds; }
  std::size_t SubMeshCount() const { return data_.submeshes.size(); }

 private:
  std::uint32_t id_;
  std::string name_;
  MeshData data_;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
