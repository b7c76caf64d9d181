/*
 * Drives the main menu from world selection to a running session. The number given to
 * SetSessionManager is stored, and PlayGame uses it as an index into the chapter table to find the
 * template and title. A world with a saved key starts at once, one without goes through the timed
 * title card, and both paths end in StartRun, which spawns the session and begins it.
 */
#include "game/run/InstanceSessionManager.h"

#include "engine/content/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/GamePrefs.h"
#include "game/session/SessionManager.h"

namespace {

// Pairs a pointer to member with a title, so the table can be constant while the template is read
// from the menu instance at hand.
struct Chapter {
  engine::Ref<SessionManager> InstanceSessionManager::*sessionTemplate;
  const char* title;
};

// Indexed by the Worlds number, so the order must match that enum: entry 1 is the facility, titled
// CHAPTER II.
constexpr Chapter kChapters[] = {
    {&InstanceSessionManager::simulationSessionManager, "CHAPTER I: COMBAT TRAINING"},
    {&InstanceSessionManager::facilitySessionManager, "CHAPTER II: CONTACT"},
    {&InstanceSessionManager::surfaceSessionManager, "CHAPTER III: WALKING THE SURFACE"},
    {&InstanceSessionManager::spaceSessionManager, "CHAPTER IV: JOURNEY TO EARTH"},
    {&InstanceSessionManager::ruinSessionManager, "CHAPTER V: A LONG RUINED WORLD"},
};
// Bounds the index into both kChapters and the names in WorldName; the two arrays and this count
// have to change together.
constexpr int kWorldCount = 5;
constexpr const char* kFallbackScene = "World0_2";

}  // namespace

std::string InstanceSessionManager::WorldName(int m) {
  static constexpr const char* kNames[] = {"Simulation", "Facility", "Surface", "Space", "Ruin"};
  if (m < 0 || m >= kWorldCount) return std::to_string(m);
  return kNames[m];
}

// The limit itself counts as large: a width of exactly 6 inches gives 640, or 1080 with hd.
int InstanceSessionManager::IdealHeight(float widthInches, bool hd) {
  if (widthInches < 6.0f) return hd ? 720 : 480;
  return hd ? 1080 : 640;
}

void InstanceSessionManager::OnCreate() {
  world().SetTargetFrameRate(60);
  SetIdealResolution();
  world().time().timeScale = 1.0f;
  if (managerText) managerText->FadeAlpha(0.0f, 0.0f, false);
  if (managerBackground) managerBackground->FadeAlpha(0.0f, 0.0f, false);
}

void InstanceSessionManager::SetIdealResolution() {
  // A desktop window keeps the size its player gave it; phones and tablets render at a height
  // picked for their screen.
  if (world().platform() == engine::RuntimePlatform::Desktop) return;
  engine::InputService* input = engine::InputService::Current();
  if (!input) return;
  engine::Screen& screen = input->screen();
  // The height is the divisor of the width computed below, so it must not be zero.
  if (screen.Width() <= 0 || screen.Height() <= 0) return;
  const float widthInches = static_cast<float>(screen.Width()) / screen.PixelsPerInch();
  const int height = IdealHeight(widthInches, GamePrefs().GetInt("HD", 0) == 1);
  // The screen's aspect times the height, rounded up, in whole numbers so 2400 x 1080 at 720
  // gives exactly 1600.
  const long long scaled = static_cast<long long>(screen.Width()) * height;
  // Adding Height() - 1 before the integer division rounds up: 2400 x 1080 at height 480 is
  // 1152000 / 1080, about 1066.7, and gives 1067.
  const int width = static_cast<int>((scaled + screen.Height() - 1) / screen.Height());
  screen.SetResolution(width, height, true, 60);
}

void InstanceSessionManager::SetSessionManager(int m) {
  intendedSessionManager = m;
  if (managerText) managerText->SetText(WorldName(m));
}

void InstanceSessionManager::PlayGame() {
  const int m = intendedSessionManager;
  const SessionManager* sessionTemplate = nullptr;
  const char* title = "";
  if (m >= 0 && m < kWorldCount) {
    sessionTemplate = (this->*kChapters[m].sessionTemplate).get();
    title = kChapters[m].title;
  }
  // A number outside the table and a template left unset both end here, so the table lookup
  // further down can rely on m being a valid index.
  if (!sessionTemplate) {
    if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->LoadScene(kFallbackScene);
    return;
  }
  // Only the presence of a key named after the world counts, not its value.
  if (!GamePrefs().HasKey(sessionTemplate->worldName)) {
    StartRoutine(ChapterTextSequence(this->*kChapters[m].sessionTemplate, title));
    return;
  }
  StartRun(*sessionTemplate);
}

// The reference and the text are taken by value because the routine goes on after PlayGame has
// returned, so it needs its own copies.
engine::Routine InstanceSessionManager::ChapterTextSequence(engine::Ref<SessionManager> session, std::string text) {
  if (managerText) {
    managerText->SetText(text);
    managerText->FadeAlpha(1.0f, 2.0f, false);
  }
  if (managerBackground) managerBackground->FadeAlpha(1.0f, 2.0f, false);
  // This wait runs alongside the 2 s fade-in, which leaves about 3 s at full strength before the
  // fade-out begins.
  co_await engine::WaitSeconds{5.0};
  if (managerText) managerText->FadeAlpha(0.0f, 2.0f, false);
  co_await engine::WaitSeconds{2.0};
  // The reference is resolved only after the waits; if it no longer yields a template, no run
  // starts.
  if (const SessionManager* sessionTemplate = session.get()) StartRun(*sessionTemplate);
}

void InstanceSessionManager::StartRun(const SessionManager& sessionTemplate) {
  engine::World& world = engine::World::Current();
  if (SessionManager* session = world.Spawn(sessionTemplate, engine::Pose{})) session->BeginGame();
}

void InstanceSessionManager::Register(engine::TypeRegistry& registry) {
  registry.Component<InstanceSessionManager>("InstanceSessionManager")
      .Field("facilitySessionManager", &InstanceSessionManager::facilitySessionManager)
      .Field("simulationSessionManager", &InstanceSessionManager::simulationSessionManager)
      .Field("surfaceSessionManager", &InstanceSessionManager::surfaceSessionManager)
      .Field("spaceSessionManager", &InstanceSessionManager::spaceSessionManager)
      .Field("ruinSessionManager", &InstanceSessionManager::ruinSessionManager)
      .Field("intendedSessionManager", &InstanceSessionManager::intendedSessionManager)
      .Field("managerText", &InstanceSessionManager::managerText)
      .Field("managerBackground", &InstanceSessionManager::managerBackground)
      .Method("SetSessionManager", &InstanceSessionManager::SetSessionManager)
      .Method("PlayGame", &InstanceSessionManager::PlayGame);
}
