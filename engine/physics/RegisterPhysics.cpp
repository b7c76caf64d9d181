#include "engine/physics/RegisterPhysics.h"

#include "engine/content/ContentFormats.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/render/MeshSettings.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  Collider::Register(registry);  // the base first: the others name it
  BoxCollider::Register(registry);
  SphereCollider::Register(registry);
  CapsuleCollider::Register(registry);
  MeshCollider::Register(registry);
  CharacterController::Register(registry);
  RigidBody::Register(registry);
}

void RegisterPhysicsContent(const ContentFormats& formats) {
  // A collision mesh is written like a render mesh record and built the same way, so level
  // geometry can be drawn and collided with from one description.
  formats.loaders.Register<TriangleMesh>(
      "CollisionMesh", [](AssetLoadContext& context) -> std::shared_ptr<TriangleMesh> {
        MeshRecord record;
        std::optional<MeshData> built = BuildMeshFromSettings(context, record);
        if (!built) return nullptr;
        TriangleMesh::BuildResult triangles = TriangleMesh::Build(built->positions, built->indices);
        if (!triangles.mesh) {
          context.SettingsError(triangles.error);
          return nullptr;
        }
        return std::const_pointer_cast<TriangleMesh>(triangles.mesh);
      });
  formats.checks.AddComponent<Collider>([](const Collider& collider) -> std::optional<SettingsProblem> {
    if (std::optional<DescProblem> problem = collider.CheckSettings())
      return SettingsProblem{problem->field, problem->reason};
    return std::nullopt;
  });
}

}  // namespace engine
