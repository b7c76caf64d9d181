/*
 * Uploads a mesh on its first Get, then serves it by mesh id and stamps the frame of use, which
 * Sweep later compares to find idle entries. Sweep, Release and the destructor free the GL objects
 * before their map entries go, since the entries hold only plain ids.
 */
#include "engine/render/GlMeshCache.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {
namespace {

// Interleaved layout of seven floats, 28 bytes; the attribute pointers in Get must follow a change
// here.
struct Vertex {
  float position[3];
  float normal[3];
  float region;
};

void Delete(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vertexArray);
  glDeleteBuffers(1, &m.vertexBuffer);
  glDeleteBuffers(1, &m.indexBuffer);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [id, mesh] : meshes_) Delete(mesh);
}

const GpuMesh& GlMeshCache::Get(const Mesh& mesh, std::uint64_t frame) {
  auto it = meshes_.find(mesh.Id());
  // A hit never looks at the mesh data again, so new data under the same id shows only after
  // Release.
  if (it != meshes_.end()) {
    it->second.lastUsed = frame;
    return it->second;
  }
  const MeshData& data = mesh.Data();
  std::vector<Vertex> vertices(data.positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const glm::vec3& p = data.positions[i];
    const glm::vec3 n = i < data.normals.size() ? data.normals[i] : glm::vec3(0, 1, 0);
    const float region = i < data.regions.size() ? static_cast<float>(data.regions[i]) : 0.0f;
    vertices[i] = Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, region};
  }
  GpuMesh gpu;
  gpu.lastUsed = frame;
  glGenVertexArrays(1, &gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glGenBuffers(1, &gpu.indexBuffer);
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, region)));
  // Only enabled and set to advance per instance; no pointer is given, so the caller must set one
  // before drawing.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(3 + column);
    glVertexAttribDivisor(3 + column, 1);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  // The vertex array records the index buffer binding, so it is unbound while that buffer is still
  // bound.
  glBindVertexArray(0);
  return meshes_.emplace(mesh.Id(), gpu).first->second;
}

void GlMeshCache::Sweep(std::uint64_t frame, std::uint64_t idleFrames) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // Adding avoids unsigned wrap-around. Last used in frame 100 with idleFrames 60, an entry
    // survives frame 160 and goes at 161.
    if (frame > it->second.lastUsed + idleFrames) {
      Delete(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlMeshCache::Release(std::uint32_t meshId) {
  auto it = meshes_.find(meshId);
  if (it == meshes_.end()) return;
  Delete(it->second);
  meshes_.erase(it);
}

}  // namespace engine
