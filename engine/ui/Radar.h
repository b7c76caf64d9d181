#pragma once
// Radar: a HUD element that shows tracked world positions (blips) around a viewer, seen from
// above with the viewer's heading pointing up the element. A blip within `range` of the viewer
// is drawn inside the element's circle (the largest circle its rectangle holds) at its bearing
// and at its distance scaled to the radius; a blip beyond `range` lights the edge warning of its
// bearing's sector instead: an arrow on the rim, which stays lit for `warningHold` seconds of
// real time after the last feed that put a blip there, fading as it goes.
//
// Game code feeds it every frame (SetViewer, SetBlips); it keeps no references to the tracked
// objects. ResetEdgeWarnings puts every warning out at once; the next feed lights those that
// still hold. Bearings follow the world frame: x right, z forward, positive angles turn right.
#include <optional>
#include <span>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Settings.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TypeRegistry;

class Radar : public Graphic {
 public:
  static void Register(TypeRegistry& registry);

  float range = 30.0f;        // world units shown from the centre to the rim [Limit: > 0]
  float blipSize = 10.0f;     // blip side in canvas units
  float warningSize = 16.0f;  // edge warning arrow length in canvas units
  int sectors = 8;            // edge warning sectors round the rim [Limit: >= 1]
  float warningHold = 1.0f;   // seconds of real time a warning stays lit after its last feed
  Color warningColour{1.0f, 0.35f, 0.2f, 1.0f};  // arrows; blips take the graphic's colour

  // The viewer's position (world) and heading (degrees about world up, 0 along +z).
  void SetViewer(Vec3 position, float headingDegrees);
  // Replaces the tracked positions (copied; no allocation once the capacity has been reached)
  // and lights the edge warnings of those beyond range.
  void SetBlips(std::span<const Vec3> positions);
  // Puts every edge warning out at once.
  void ResetEdgeWarnings();

  // Where `world` shows: the offset from the centre in radii (x right, y ahead; length <= 1), or
  // nothing when it is beyond range.
  std::optional<Vec2> BlipOffset(Vec3 world) const;
  // The edge-warning sector of `world`'s bearing relative to the heading (0 straight ahead,
  // counting clockwise).
  int SectorOf(Vec3 world) const;
  // The strength of a sector's warning now, in [0, 1] (0: out).
  float EdgeWarning(int sector) const;
  int litWarningCount() const;
  const std::vector<Vec3>& blips() const { return blips_; }

  void AppendQuads(const UiNode& node, const UiRect* clip, UiDrawList& out) override;
  void OnCreate() override;

 private:
  // Degrees clockwise from the heading to `world`, in [0, 360).
  float RelativeBearing(Vec3 world) const;
  double Now() const;

  Vec3 viewer_{0.0f};
  float heading_ = 0.0f;
  std::vector<Vec3> blips_;
  std::vector<double> warningUntil_;  // per sector: real time until which it shows
};

}  // namespace engine
