/*
 * Checks that a material keeps colours by name, falls back to its base colour for missing or empty
 * names, and has its own id even when names match.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Material, NamedColoursAreSetOnTheMaterialAndFallBackToTheBase) {
  Material body("body", Colour(0.5f, 0.5f, 0.5f, 1.0f));
  const std::uint32_t version = body.Version();
  EXPECT_FALSE(body.HasColour("_ColourHair"));
  EXPECT_EQ(body.ResolveColour("_ColourHair"), body.BaseColour()) << "a missing property paints with the base";
  body.SetColour("_ColourHair", Colour(1, 0, 0, 1));
  body.SetColour("_ColourHair", Colour(0, 1, 0, 1));
  EXPECT_EQ(body.GetColour("_ColourHair"), Colour(0, 1, 0, 1));
  // The two entries are the base colour and _ColourHair; the version still rises once per call.
  EXPECT_EQ(body.Colours().size(), 2u) << "setting twice replaces";
  EXPECT_EQ(body.Version(), version + 2);
  EXPECT_EQ(body.ResolveColour(""), body.BaseColour());
  EXPECT_EQ(body.Emission(), Colour(0, 0, 0, 1));
}

TEST(Material, IdsAreDistinct) {
  Material a("a"), b("a");
  EXPECT_NE(a.Id(), b.Id());
}

}  // namespace
}  // namespace engine
