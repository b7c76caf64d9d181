/*
 * Drives the character screen through its public calls and reads the outcome from which mesh
 * renderers are enabled. A test fills only the part lists it needs with Parts, steps through them
 * by category number, and checks them with Shown. The colour and panel tests use buttons and plain
 * objects instead of meshes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RegisterRender.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/ui/CharacterCreation.h"
#include "game/ui/RegisterGameUi.h"

namespace {

class CharacterCreationTest : public ::testing::Test {
 protected:
  CharacterCreationTest() {
    engine::RegisterUiTypes(registry);
    RegisterGameUiTypes(registry);
    world.CreateScene("Character", 3);
    screen = &world.CreateObject("screen").AddComponent<CharacterCreation>();
  }
  // Creates n renderers and hides them, so a list starts with no mesh shown.
  CharacterCreation::Meshes Parts(const std::string& name, int n) {
    CharacterCreation::Meshes meshes;
    for (int i = 0; i < n; ++i)
      meshes.emplace_back(&world.CreateObject(name + std::to_string(i)).AddComponent<engine::SkinnedMeshRenderer>());
    for (auto& m : meshes) m->SetEnabled(false);
    return meshes;
  }
  // Gives the index of the one visible mesh, -1 when none is visible and -2 when several are, so a
  // mesh left on by mistake cannot pass for a valid index.
  static int Shown(const CharacterCreation::Meshes& meshes) {
    int shown = -1, count = 0;
    for (std::size_t i = 0; i < meshes.size(); ++i)
      if (meshes[i]->enabled()) {
        shown = static_cast<int>(i);
        ++count;
      }
    return count > 1 ? -2 : shown;
  }

  engine::TypeRegistry registry;
  engine::World world{registry};
  CharacterCreation* screen = nullptr;
};

// Four steps over three meshes show 0, 1, 2 and then 0 again.
TEST_F(CharacterCreationTest, NextWrapsThroughTheMeshesAndPreviousFromTheStartShowsTheLast) {
  screen->mesh_hair = Parts("hair", 3);
  std::vector<int> shown;
  for (int i = 0; i < 4; ++i) {
    screen->Set_Next(0);
    shown.push_back(Shown(screen->mesh_hair));
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
  // An index of -1 means no mesh has been chosen yet. Stepping back from there goes to the last
  // mesh, 2.
  screen->ID_hair = -1;
  screen->Set_Previous(0);
  EXPECT_EQ(Shown(screen->mesh_hair), 2);
}

TEST_F(CharacterCreationTest, ResetHidesAndNextContinuesFromTheKeptIndex) {
  screen->mesh_hat = Parts("hat", 3);
  screen->Set_Next(4);
  screen->Set_Next(4);
  // Two steps have brought the index to 1. Reset hides the mesh but keeps that index, so the next
  // step shows 2 and not 0.
  screen->Reset(4);
  EXPECT_EQ(Shown(screen->mesh_hat), -1);
  screen->Set_Next(4);
  EXPECT_EQ(Shown(screen->mesh_hat), 2);
}

TEST_F(CharacterCreationTest, AnOutfitHidesClothingAndArmourButAJacketShowsOverIt) {
  screen->mesh_hat = Parts("hat", 1);
  screen->mesh_jacket = Parts("jacket", 2);
  screen->mesh_outfits = Parts("outfit", 2);
  screen->mesh_armour = Parts("armour", 3);
  screen->mesh_hair = Parts("hair", 1);
  // The category numbers used here are 0 for hair, 4 for hat, 7 for jacket, 11 for outfits and 12
  // for armour.
  screen->Set_Next(0);
  screen->Set_Next(4);
  screen->Set_Next(7);
  screen->Set_Next(12);
  for (auto& a : screen->mesh_armour) EXPECT_TRUE(a->enabled());  // armour is all or nothing
  screen->Set_Next(11);
  EXPECT_EQ(Shown(screen->mesh_outfits), 0);
  EXPECT_EQ(Shown(screen->mesh_hat), -1);
  EXPECT_EQ(Shown(screen->mesh_jacket), -1);
  for (auto& a : screen->mesh_armour) EXPECT_FALSE(a->enabled());
  EXPECT_EQ(Shown(screen->mesh_hair), 0);  // hair stays
  // The outfit hid the jacket but kept its index of 0, so this step shows jacket 1. The outfit
  // must stay on beneath it.
  screen->Set_Next(7);
  EXPECT_EQ(Shown(screen->mesh_jacket), 1);
  EXPECT_EQ(Shown(screen->mesh_outfits), 0);
}

TEST_F(CharacterCreationTest, AColourButtonPaintsItsRegionOfTheBodyMaterial) {
  screen->BodyMaterial = std::make_shared<engine::Material>("body");
  screen->bodyColours.resize(8);
  engine::Button& red = world.CreateObject("red").AddComponent<engine::Button>();
  red.SetNormalColor(engine::Color{1, 0, 0, 1});
  // Region 2 is the skin. Pressing a button paints the region with that button's own normal
  // colour.
  screen->bodyColours[2].Colours = {&red};
  world.Tick(1.0 / 60.0);  // the screen wires its buttons when it starts
  red.Press();
  ASSERT_TRUE(screen->BodyMaterial->GetColour("_ColourSkin").has_value());
  EXPECT_EQ(*screen->BodyMaterial->GetColour("_ColourSkin"), engine::Colour(1, 0, 0, 1));
  // There are eight regions, 0 to 7, so 8 is the first index out of range.
  screen->SetColour(8, 0);  // outside the regions: nothing
  EXPECT_FALSE(screen->BodyMaterial->HasColour("_ColourHair"));
}

TEST_F(CharacterCreationTest, TheTabButtonsOpenOnePanelAtATime) {
  engine::GameObject& parts = world.CreateObject("parts");
  engine::GameObject& colours = world.CreateObject("colours");
  screen->ChangePanels = {&parts, &colours};
  screen->OpenPanel(1);
  EXPECT_FALSE(parts.activeSelf());
  EXPECT_TRUE(colours.activeSelf());
}

}  // namespace
