/*
 * Gives each mesh a process-wide id from an atomic counter and takes over its data.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint32_t> nextMeshId{1};
}

Mesh::Mesh(std::string name, MeshData data)
    : id_(nextMeshId.fetch_add(1, std::memory_order_relaxed)), name_(std::move(name)), data_(std::move(data)) {}

}  // namespace engine
