#pragma once
// CharacterCreation: the character screen. For each of thirteen body-part categories the player
// steps through alternative meshes or hides the category, and picks colours for eight regions of
// the body material. It changes only what the model shows and stores nothing.
#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/ui/BodyColour.h"

namespace engine {
class TypeRegistry;
}

class CharacterCreation : public engine::Component {
 public:
  using Meshes = std::vector<engine::Ref<engine::SkinnedMeshRenderer>>;
  static constexpr int kCategoryCount = 13;
  static constexpr int kArmour = 12;

  // Categories 0..12, in this order.
  Meshes mesh_hair, mesh_eyebrows, mesh_eyes, mesh_facialHair, mesh_hat, mesh_glasses, mesh_torso, mesh_jacket,
      mesh_hands, mesh_legs, mesh_feet, mesh_outfits, mesh_armour;
  // The mesh shown per category; -1 before anything is chosen.
  int ID_hair = -1, ID_eyebrows = -1, ID_eyes = -1, ID_facialHair = -1, ID_hat = -1, ID_glasses = -1, ID_torso = -1,
      ID_jacket = -1, ID_hands = -1, ID_legs = -1, ID_feet = -1, ID_outfits = -1, ID_armour = -1;

  std::vector<engine::Ref<engine::Button>> button_prev, button_next, button_reset;  // one per category
  engine::Ref<engine::Button> ChangePartsButton;
  engine::Ref<engine::Button> ChangeColourButton;
  std::vector<engine::Ref<engine::GameObject>> ChangePanels;  // 0 parts, 1 colours
  engine::Asset<engine::Material> BodyMaterial;
  std::vector<BodyColour> bodyColours;  // the eight colour regions

  void OnStart() override;

  void Set_Previous(int ID);
  void Set_Next(int ID);
  // Hides every mesh of the category; its current index is kept.
  void Reset(int ID);
  void Set_Hair(int ID);
  void Set_Eyebrows(int ID);
  void Set_Eyes(int ID);
  void Set_FacialHair(int ID);
  void Set_Hat(int ID);
  void Set_Glasses(int ID);
  void Set_Torso(int ID);
  void Set_Jacket(int ID);
  void Set_Hands(int ID);
  void Set_Legs(int ID);
  void Set_Feet(int ID);
  // Hides hat, glasses, clothing and armour, then shows outfit ID.
  void Set_Outfits(int ID);
  // Armour is all or nothing: shows every armour mesh whatever ID is.
  void Set_Armour(int ID);
  void OpenPanel(int PanelToOpen);
  // Sets the region's body-material property to button ColourID's normal colour.
  void SetColour(int BodyColourID, int ColourID);
  // Sets mask colour MaskArea (0..3) of `AttireMaterial`.
  static void SetAttireColour(engine::Material& AttireMaterial, int MaskArea, engine::Color Colour);

  static void Register(engine::TypeRegistry& registry);

 private:
  Meshes& MeshesOf(int category);
  int& IndexOf(int category);
  void Show(int category, int id);

  std::vector<engine::Connection> clicks_;  // every wired button's click, dropped with this component
};
