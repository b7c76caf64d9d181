#pragma once
// Gui: the immediate-mode GUI pass. Every frame, after the canvases, UiSystem runs the pass
// twice: a Layout pass, then a Repaint pass; each calls Component::OnGui of every active,
// enabled, started component in creation order. Code in OnGui may run several times per frame
// and must not assume one call per frame. Draw calls record only during the Repaint pass and
// are drawn over every canvas, in call order.
//
// GUI coordinates are pixels with the origin at the top-left of the screen, y down.
#include <cstdint>

#include "engine/core/Settings.h"
#include "engine/ui/UiTexture.h"

namespace engine {

class UiSystem;

enum class GuiEvent : std::uint8_t { None, Layout, Repaint };

enum class GuiScaleMode : std::uint8_t {
  StretchToFill,  // the texture fills the rectangle
  ScaleAndCrop,   // fills the rectangle keeping the aspect; the excess is cut off
  ScaleToFit,     // fits inside the rectangle keeping the aspect, centred
};

struct GuiRect {
  float x = 0.0f, y = 0.0f;           // top-left corner, pixels from the screen's top-left
  float width = 0.0f, height = 0.0f;  // pixels
};

class Gui {
 public:
  // The pass running now (None outside the GUI passes).
  static GuiEvent currentEvent();
  // Tint multiplied into every GUI draw; reset to white before each frame's passes.
  static Color color();
  static void SetColor(Color color);
  // Screen size in pixels of the UI running the pass (zero outside the passes).
  static float screenWidth();
  static float screenHeight();
  // Draws `texture` into `rect`. With alphaBlend false the texture's pixels replace the screen's.
  // Outside a Repaint pass this does nothing.
  static void DrawTexture(const GuiRect& rect, const UiTexture& texture,
                          GuiScaleMode mode = GuiScaleMode::StretchToFill, bool alphaBlend = true);

 private:
  friend class UiSystem;
  static void Begin(UiSystem& ui, GuiEvent event);
  static void End();
};

}  // namespace engine
