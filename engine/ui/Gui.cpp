/*
 * Keeps the state of the immediate-mode pass in one process-wide record that Begin and End open
 * and close around a pass. DrawTexture converts a top-left pixel rectangle to the draw list's
 * bottom-left space, fits the texture to it and records one quad.
 */
#include "engine/ui/Gui.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

struct GuiState {
  UiSystem* ui = nullptr;
  GuiEvent event = GuiEvent::None;
  Color color;
};
GuiState g_gui;

}  // namespace

GuiEvent Gui::currentEvent() { return g_gui.event; }
Color Gui::color() { return g_gui.color; }
void Gui::SetColor(Color color) { g_gui.color = color; }
float Gui::screenWidth() { return g_gui.ui ? g_gui.ui->screenSize().x : 0.0f; }
float Gui::screenHeight() { return g_gui.ui ? g_gui.ui->screenSize().y : 0.0f; }

// Leaves the colour alone, so a tint set in one pass carries into the next unless it is set again.
void Gui::Begin(UiSystem& ui, GuiEvent event) {
  g_gui.ui = &ui;
  g_gui.event = event;
}

void Gui::End() {
  g_gui.ui = nullptr;
  g_gui.event = GuiEvent::None;
}

void Gui::DrawTexture(const GuiRect& rect, const UiTexture& texture, GuiScaleMode mode, bool alphaBlend) {
  if (!g_gui.ui || g_gui.event != GuiEvent::Repaint || rect.width <= 0.0f || rect.height <= 0.0f) return;
  // On a 600-pixel-high screen, y = 10 with height 50 becomes the span from 540 to 590.
  const float screenHeight = g_gui.ui->screenSize().y;
  // Top-left GUI rectangle to a bottom-left pixel rectangle.
  UiRect area{Vec2(rect.x, screenHeight - rect.y - rect.height), Vec2(rect.x + rect.width, screenHeight - rect.y)};
  Vec2 uv0(0.0f), uv1(1.0f);
  const float textureAspect = static_cast<float>(texture.width()) / static_cast<float>(texture.height());
  const float rectAspect = rect.width / rect.height;
  if (mode == GuiScaleMode::ScaleToFit) {
    // A 2:1 texture in a 100 x 100 rectangle shrinks to 100 x 50 about the same centre.
    const Vec2 centre = area.center();
    Vec2 size = area.size();
    if (textureAspect > rectAspect) size.y = size.x / textureAspect;
    else size.x = size.y * textureAspect;
    area = UiRect{centre - size * 0.5f, centre + size * 0.5f};
  } else if (mode == GuiScaleMode::ScaleAndCrop) {
    if (textureAspect > rectAspect) {
      // The same texture and rectangle keep half the width here, so u runs from 0.25 to 0.75.
      const float keep = rectAspect / textureAspect;  // fraction of the width kept
      uv0.x = (1.0f - keep) * 0.5f;
      uv1.x = 1.0f - uv0.x;
    } else {
      const float keep = textureAspect / rectAspect;  // fraction of the height kept
      uv0.y = (1.0f - keep) * 0.5f;
      uv1.y = 1.0f - uv0.y;
    }
  }
  UiQuad quad;
  quad.position = {area.min, Vec2(area.min.x, area.max.y), area.max, Vec2(area.max.x, area.min.y)};
  // Corners run bottom-left, top-left, top-right, bottom-right. v grows downwards in the texture,
  // so the bottom corners take uv1.y.
  quad.uv = {Vec2(uv0.x, uv1.y), uv0, Vec2(uv1.x, uv0.y), uv1};
  quad.colour = g_gui.color;
  quad.texture = &texture;
  quad.blend = alphaBlend ? UiBlend::Alpha : UiBlend::Opaque;
  g_gui.ui->mutableDrawList().Add(quad);
}

}  // namespace engine
