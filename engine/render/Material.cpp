/*
 * Stores a material's colours as a short list of named values searched from the front, beside its
 * blend, lighting and shadow settings. The setters raise the version so that caches can notice a
 * change.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace engine {
namespace {
// Relaxed increments are enough, because ids need only be unique.
std::atomic<std::uint32_t> nextMaterialId{1};
}

Material::Material(std::string name, Colour base)
    : id_(nextMaterialId.fetch_add(1, std::memory_order_relaxed)), name_(std::move(name)) {
  colours_.emplace_back(std::string(kBaseColour), base);
}

void Material::SetColour(std::string_view property, const Colour& colour) {
  // The version rises even when the new value equals the old one.
  ++version_;
  for (auto& [name, value] : colours_) {
    if (name == property) {
      value = colour;
      return;
    }
  }
  colours_.emplace_back(std::string(property), colour);
}

std::optional<Colour> Material::GetColour(std::string_view property) const {
  for (const auto& [name, value] : colours_) {
    if (name == property) return value;
  }
  return std::nullopt;
}

Colour Material::ResolveColour(std::string_view property) const {
  if (!property.empty()) {
    if (auto c = GetColour(property)) return *c;
  }
  // The constructor stores a base colour and no method removes entries, so an unknown name
  // resolves to that colour.
  if (auto base = GetColour(kBaseColour)) return *base;
  return Colour(1.0f);
}

Colour Material::Emission() const {
  if (auto e = GetColour(kEmission)) return *e;
  return Colour(0.0f, 0.0f, 0.0f, 1.0f);
}

void Material::SetBlend(BlendMode mode) {
  blend_ = mode;
  ++version_;
}

void Material::SetUnlit(bool unlit) {
  unlit_ = unlit;
  ++version_;
}

void Material::SetCastsShadows(bool cast) {
  castShadows_ = cast;
  ++version_;
}

}  // namespace engine
