#pragma once
// Canvas: the root of a screen-overlay UI. It covers the whole screen; its children are laid
// out in canvas units, which are screen pixels divided by the canvas's scale factor. Canvases
// draw in ascending sorting order (ties in creation order), each over the ones before; hit
// tests go the other way. A Canvas under another Canvas is laid out and drawn as a plain
// element of the outer one (its own settings are not used).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

class TypeRegistry;
struct UiNode;

enum class CanvasScaleMode {
  ConstantPixelSize,    // scale factor is `scaleFactor`
  ScaleWithScreenSize,  // scale factor fits the reference resolution to the screen
};

class Canvas : public Component {
 public:
  static void Register(TypeRegistry& registry);

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  CanvasScaleMode scaleMode() const { return scaleMode_; }
  void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
  // Pixels per canvas unit in ConstantPixelSize mode. [Limit: > 0]
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }
  Vec2 referenceResolution() const { return referenceResolution_; }
  // The resolution the layout was designed for, in canvas units. [Limit: > 0 per axis]
  void SetReferenceResolution(Vec2 resolution) { referenceResolution_ = resolution; }
  // 0 matches the width, 1 the height, values between blend them logarithmically.
  void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }

  // The screen's size in pixels (from the world's UiSystem; 1280 x 720 without one).
  Vec2 screenSize() const;
  // Pixels per canvas unit. ScaleWithScreenSize: 2^lerp(log2(w / refW), log2(h / refH), match).
  float scaleFactor() const;
  // The canvas's size in canvas units (screen size / scale factor).
  Vec2 size() const { return screenSize() / scaleFactor(); }
  // True when no ancestor has a Canvas.
  bool isRootCanvas() const;
  // The node of the canvas: its rectangle centred on its pivot, scaled and centred on screen.
  UiNode RootNode() const;
  // Creation order of canvases, the tie-break of equal sorting orders.
  std::uint64_t serial() const { return serial_; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingOrder_ = 0;
  CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1.0f;
  Vec2 referenceResolution_{800.0f, 600.0f};
  float matchWidthOrHeight_ = 0.0f;
  std::uint64_t serial_ = 0;
};

}  // namespace engine
