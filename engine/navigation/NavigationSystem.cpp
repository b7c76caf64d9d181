/*
 * Keeps a world's mesh, crowd and query in step with one another and with the agents that have
 * joined. Building a scene, installing a mesh and clearing it all go through SetMesh, which
 * replaces the three together and places the joined agents again. Once per navigation phase,
 * Update steps the crowd between two passes over the agents. A static list of live systems lets
 * code that holds only a World find its system.
 */
#include "engine/navigation/NavigationSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavDebugGeometry.h"
#include "engine/navigation/NavGeometrySource.h"
#include "engine/navigation/NavigationAgent.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<NavigationSystem*>& LiveSystems() {
  static std::vector<NavigationSystem*> systems;
  return systems;
}

}  // namespace

NavigationSystem::NavigationSystem(World& world, std::filesystem::path cacheDirectory, CrowdSettings crowd)
    : world_(world), cache_(std::move(cacheDirectory)), crowdSettings_(crowd) {
  hook_ = world_.AddPhaseHook(FramePhase::Navigation, [this] { Update(); });
  LiveSystems().push_back(this);
}

NavigationSystem::~NavigationSystem() {
  // Agents can outlive the system, so each one gives up its crowd entry while the crowd still
  // exists and loses its back pointer.
  for (NavigationAgent* agent : agents_) {
    agent->agent_.reset();
    agent->system_ = nullptr;
  }
  agents_.clear();
  crowd_.reset();
  world_.RemovePhaseHook(hook_);
  std::erase(LiveSystems(), this);
}

NavigationSystem* NavigationSystem::For(const World& world) {
  for (NavigationSystem* system : LiveSystems()) {
    if (&system->world_ == &world) return system;
  }
  return nullptr;
}

NavMeshResult NavigationSystem::BuildForScene(const Scene& scene, const NavMeshSettings& settings) {
  NavGeometry geometry;
  CollectNavGeometry(scene, geometry);
  NavMeshResult result = cache_.LoadOrBuild(scene.name(), geometry, settings);
  if (!result) LogError("scene " + scene.name() + ": " + result.error.Describe());
  // Installed after a failure too, so the previous scene's mesh does not stay current.
  SetMesh(result.mesh);
  return result;
}

void NavigationSystem::SetMesh(std::shared_ptr<const NavMesh> mesh) {
  // Agents let go of their crowd entries before the crowd that holds them is destroyed.
  for (NavigationAgent* agent : agents_) agent->agent_.reset();
  query_.reset();
  crowd_.reset();
  mesh_ = std::move(mesh);
  if (!mesh_) return;
  crowd_ = Crowd::Create(mesh_, crowdSettings_);
  query_ = NavMeshQuery::Create(mesh_);
  if (!crowd_) {
    LogError("navigation: cannot create a crowd (check the crowd settings)");
    return;
  }
  for (NavigationAgent* agent : agents_) agent->PlaceInCrowd(*crowd_);
}

std::optional<NavMeshQuery> NavigationSystem::CreateQuery() const {
  if (!mesh_) return std::nullopt;
  return NavMeshQuery::Create(mesh_);
}

void NavigationSystem::AddDebugGeometry(NavDebugGeometry& out) const {
  if (!mesh_) return;
  out.AddMesh(*mesh_);
  if (crowd_) out.AddAgentPaths(*crowd_);
}

void NavigationSystem::Join(NavigationAgent& agent) {
  agents_.push_back(&agent);
  // An agent that joins before there is a crowd is only listed; a later SetMesh places it.
  if (crowd_) agent.PlaceInCrowd(*crowd_);
}

void NavigationSystem::Leave(NavigationAgent& agent) {
  agent.agent_.reset();
  std::erase(agents_, &agent);
}

void NavigationSystem::Update() {
  if (!crowd_) return;
  for (NavigationAgent* agent : agents_) agent->BeforeCrowdUpdate();
  crowd_->Update(world_.time().frameDelta);
  for (NavigationAgent* agent : agents_) agent->AfterCrowdUpdate();
}

}  // namespace engine
