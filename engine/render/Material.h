#pragma once
// A shared material: every renderer that references it shows its changes at once. Colour
// properties are named ("_BaseColour" is the base colour, "_EmissionColour" the emission added
// after lighting); a mesh region names the property that paints it and falls back to the base
// colour when the material lacks that name. Renderers replace references to change their
// look (slot overrides); setting a property here changes every user.
#include "engine/render/Colour.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

class Material {
 public:
  static constexpr std::string_view kBaseColour = "_BaseColour";
  static constexpr std::string_view kEmission = "_EmissionColour";

  explicit Material(std::string name, Colour base = Colour(1.0f));

  std::uint32_t Id() const { return id_; }
  const std::string& Name() const { return name_; }

  // Sets (or adds) a named colour property; bumps Version().
  void SetColour(std::string_view property, const Colour& colour);
  // The named property, or nullopt when the material has none of that name.
  std::optional<Colour> GetColour(std::string_view property) const;
  bool HasColour(std::string_view property) const { return GetColour(property).has_value(); }
  // The named property, else the base colour (what a mesh region painted by it shows).
  Colour ResolveColour(std::string_view property) const;
  Colour BaseColour() const { return ResolveColour(kBaseColour); }
  Colour Emission() const;
  const std::vector<std::pair<std::string, Colour>>& Colours() const { return colours_; }

  BlendMode Blend() const { return blend_; }
  void SetBlend(BlendMode mode);
  // Unlit materials show their base colour (plus emission) without light, shadow or fog.
  bool Unlit() const { return unlit_; }
  void SetUnlit(bool unlit);
  bool CastsShadows() const { return castShadows_; }
  void SetCastsShadows(bool cast);

  // Grows by one on every change; caches compare it to know when to refresh.
  std::uint32_t Version() const { return version_; }

 private:
  std::uint32_t id_;
  std::string name_;
  std::vector<std::pair<std::string, Colour>> colours_;
  BlendMode blend_ = BlendMode::Opaque;
  bool unlit_ = false;
  bool castShadows_ = true;
  std::uint32_t version_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
