#pragma once
// InstanceSessionManager: the main menu's world choice. It holds the five worlds' session
// templates, shows the selected world's name and, on play, starts a run of that world; a world
// never played before first shows its chapter title card (7 s). At creation it asks for 60 frames
// a second, picks the display resolution and sets the time scale to 1.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
class TypeRegistry;
}

class SessionManager;

class InstanceSessionManager : public engine::Component {
 public:
  enum class Worlds { Simulation = 0, Facility = 1, Surface = 2, Space = 3, Ruin = 4 };

  engine::Ref<SessionManager> facilitySessionManager;  // session templates (content)
  engine::Ref<SessionManager> simulationSessionManager;
  engine::Ref<SessionManager> surfaceSessionManager;
  engine::Ref<SessionManager> spaceSessionManager;
  engine::Ref<SessionManager> ruinSessionManager;
  int intendedSessionManager = 0;                  // the selected world, a Worlds number
  engine::Ref<engine::Text> managerText;           // optional: world name, and the chapter title on the card
  engine::Ref<engine::UiImage> managerBackground;  // the title card's backdrop

  void OnCreate() override;

  // Selects world `m` and shows its name (a number outside 0-4 shows as the number).
  void SetSessionManager(int m);
  // Starts the selected world; without a template for it, loads "World0_2" instead.
  void PlayGame();
  // On phones and tablets: height 480 (720 with "HD" 1) below 6 inches of screen width, else 640
  // (1080); the width keeps the screen's aspect, rounded up; full screen at 60 Hz. A desktop
  // window is left as it is.
  void SetIdealResolution();
  // The title card: 2 s fade-in within 5 s shown, 2 s fade-out of the text, then the run starts.
  engine::Routine ChapterTextSequence(engine::Ref<SessionManager> session, std::string text);

  // The world's display name ("Simulation" ... "Ruin"), or the number itself.
  static std::string WorldName(int m);
  // The resolution height for a screen `widthInches` wide.
  static int IdealHeight(float widthInches, bool hd);

  static void Register(engine::TypeRegistry& registry);

 private:
  static void StartRun(const SessionManager& sessionTemplate);
};
