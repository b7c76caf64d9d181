#pragma once
// A sprite as content describes it: a small RGBA picture painted from shapes (filled or
// outlined rectangles and ellipses, anti-aliased) over a background colour, for icons,
// badges, crosshairs and touch-pad circles. Registered as a record; MakeSprite paints it.
//
//   { "kind": "asset", "type": "Sprite", "settings": { "width": 32, "height": 32, "shapes": [
//       { "shape": "Ellipse", "position": [2, 2], "size": [28, 28], "color": "#FFFFFF", "thickness": 3 } ] } }
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Settings.h"
#include "engine/ui/Sprite.h"

namespace engine {

class TypeRegistry;

enum class SpriteShapeKind { Rect, Ellipse };

struct SpriteShape {
  SpriteShapeKind shape = SpriteShapeKind::Rect;
  Vec2 position{0.0f};  // top-left corner of the shape's box, pixels from the picture's top-left
  Vec2 size{1.0f};      // pixels, each > 0
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float thickness = 0.0f;  // pixels; > 0 paints only an outline this wide, 0 fills the shape
};

struct SpriteRecord {
  std::string name;  // names the texture in logs; the asset path when empty
  int width = 32;    // pixels [Limit: 1..1024]
  int height = 32;   // pixels [Limit: 1..1024]
  Color background{0.0f, 0.0f, 0.0f, 0.0f};
  std::vector<SpriteShape> shapes;  // painted in order, each over those before it
};

// The sprite (the whole painted texture), or nullptr with `error` as "field: reason" (for a
// shape "shapes/i/field: reason"). Colours are clamped to [0, 1].
std::shared_ptr<Sprite> MakeSprite(const SpriteRecord& record, const std::string& fallbackName, std::string* error);

// Registers SpriteRecord, SpriteShape and SpriteShapeKind.
void RegisterSpriteRecords(TypeRegistry& registry);

}  // namespace engine
