/*
 * Shows one mesh per body-part category and tints the body, driven by buttons. OnStart connects
 * the button slots that are set to handlers that take the list position as category, region or
 * colour number. The arrow handlers step the category's stored index and pass it to Show, which
 * hides the whole category before enabling one mesh; outfits and armour take their own paths
 * through Set_Outfits and Set_Armour. Tables of member pointers turn a category number into its
 * mesh list and index, so the numbering must agree everywhere.
 */
#include "game/ui/CharacterCreation.h"

#include "engine/core/TypeRegistry.h"

namespace {

// Indexed by BodyColourID, so entry 2, _ColourSkin, is what the buttons of bodyColours[2] change;
// the 8 in OnStart and the 7 in SetColour follow from this table's length.
constexpr const char* kColourProperties[] = {"_ColourHair",       "_ColourHair2",     "_ColourSkin",
                                             "_ColourEyes",       "_ColourMouth",     "_ColourFaceHair",
                                             "_ColourUnderwearT", "_ColourUnderwearB"};
constexpr const char* kMaskProperties[] = {"_MaskColour1", "_MaskColour2", "_MaskColour3", "_MaskColour4"};

using Meshes = CharacterCreation::Meshes;
// Entry c is the mesh list of category c. kIndices, the literal numbers in the Set_ methods and
// the names in Register rely on the same order, so a new category has to be added to all of them.
constexpr Meshes CharacterCreation::*kMeshes[] = {
    &CharacterCreation::mesh_hair,       &CharacterCreation::mesh_eyebrows, &CharacterCreation::mesh_eyes,
    &CharacterCreation::mesh_facialHair, &CharacterCreation::mesh_hat,      &CharacterCreation::mesh_glasses,
    &CharacterCreation::mesh_torso,      &CharacterCreation::mesh_jacket,   &CharacterCreation::mesh_hands,
    &CharacterCreation::mesh_legs,       &CharacterCreation::mesh_feet,     &CharacterCreation::mesh_outfits,
    &CharacterCreation::mesh_armour};
constexpr int CharacterCreation::*kIndices[] = {
    &CharacterCreation::ID_hair,       &CharacterCreation::ID_eyebrows, &CharacterCreation::ID_eyes,
    &CharacterCreation::ID_facialHair, &CharacterCreation::ID_hat,      &CharacterCreation::ID_glasses,
    &CharacterCreation::ID_torso,      &CharacterCreation::ID_jacket,   &CharacterCreation::ID_hands,
    &CharacterCreation::ID_legs,       &CharacterCreation::ID_feet,     &CharacterCreation::ID_outfits,
    &CharacterCreation::ID_armour};

bool ValidCategory(int c) { return c >= 0 && c < CharacterCreation::kCategoryCount; }

void HideAll(Meshes& meshes) {
  for (auto& mesh : meshes)
    if (mesh) mesh->SetEnabled(false);
}

}  // namespace

// Neither lookup checks its argument; callers pass a constant or test ValidCategory first.
CharacterCreation::Meshes& CharacterCreation::MeshesOf(int category) { return this->*kMeshes[category]; }
int& CharacterCreation::IndexOf(int category) { return this->*kIndices[category]; }

void CharacterCreation::OnStart() {
  // The handler keeps copies of op and i, as both are gone by the time a click arrives. Empty
  // slots are skipped without shifting the rest: button_next[3] steps category 3 even if
  // button_next[2] is unset.
  auto wire = [this](std::vector<engine::Ref<engine::Button>>& buttons, void (CharacterCreation::*op)(int)) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i])
        clicks_.push_back(buttons[i]->onClick().Connect([this, op, i] { (this->*op)(static_cast<int>(i)); }));
  };
  wire(button_prev, &CharacterCreation::Set_Previous);
  wire(button_next, &CharacterCreation::Set_Next);
  wire(button_reset, &CharacterCreation::Reset);
  if (ChangePartsButton) clicks_.push_back(ChangePartsButton->onClick().Connect([this] { OpenPanel(0); }));
  if (ChangeColourButton) clicks_.push_back(ChangeColourButton->onClick().Connect([this] { OpenPanel(1); }));
  for (std::size_t g = 0; g < bodyColours.size() && g < 8; ++g)
    for (std::size_t i = 0; i < bodyColours[g].Colours.size(); ++i)
      if (bodyColours[g].Colours[i])
        clicks_.push_back(bodyColours[g].Colours[i]->onClick().Connect(
            [this, g, i] { SetColour(static_cast<int>(g), static_cast<int>(i)); }));
}

void CharacterCreation::Show(int category, int id) {
  Meshes& meshes = MeshesOf(category);
  // Hiding comes first, so an id outside the list, or one whose slot is empty, leaves the category
  // with nothing shown. The stored index is not touched here.
  HideAll(meshes);
  if (id >= 0 && id < static_cast<int>(meshes.size()) && meshes[static_cast<std::size_t>(id)])
    meshes[static_cast<std::size_t>(id)]->SetEnabled(true);
}

void CharacterCreation::Set_Next(int ID) {
  if (!ValidCategory(ID)) return;
  // Armour has no current piece to step, so either arrow just turns the full set on.
  if (ID == kArmour) return Set_Armour(0);
  const int count = static_cast<int>(MeshesOf(ID).size());
  if (count == 0) return;
  int& index = IndexOf(ID);
  // Wraps at the end: with 3 meshes the index runs -1, 0, 1, 2, 0. The reference writes straight
  // into the category's ID_ member.
  index = index + 1 >= count ? 0 : index + 1;
  // Outfits need Set_Outfits rather than Show, because the separate clothing has to be hidden as
  // well.
  if (ID == 11) Set_Outfits(index);
  else Show(ID, index);
}

void CharacterCreation::Set_Previous(int ID) {
  if (!ValidCategory(ID)) return;
  if (ID == kArmour) return Set_Armour(0);
  const int count = static_cast<int>(MeshesOf(ID).size());
  if (count == 0) return;
  int& index = IndexOf(ID);
  // Wraps at the start: with 3 meshes, 0 goes to 2, and the initial -1 gives -2 and so also lands
  // on 2.
  index = index - 1 < 0 ? count - 1 : index - 1;
  if (ID == 11) Set_Outfits(index);
  else Show(ID, index);
}

void CharacterCreation::Reset(int ID) {
  if (ValidCategory(ID)) HideAll(MeshesOf(ID));
}

void CharacterCreation::Set_Hair(int ID) { Show(0, ID); }
void CharacterCreation::Set_Eyebrows(int ID) { Show(1, ID); }
void CharacterCreation::Set_Eyes(int ID) { Show(2, ID); }
void CharacterCreation::Set_FacialHair(int ID) { Show(3, ID); }
void CharacterCreation::Set_Hat(int ID) { Show(4, ID); }
void CharacterCreation::Set_Glasses(int ID) { Show(5, ID); }
void CharacterCreation::Set_Torso(int ID) { Show(6, ID); }
void CharacterCreation::Set_Jacket(int ID) { Show(7, ID); }
void CharacterCreation::Set_Hands(int ID) { Show(8, ID); }
void CharacterCreation::Set_Legs(int ID) { Show(9, ID); }
void CharacterCreation::Set_Feet(int ID) { Show(10, ID); }

void CharacterCreation::Set_Outfits(int ID) {
  // Categories 0 to 3 (hair, eyebrows, eyes, facial hair) are left out and stay as they are.
  // Indices survive Reset, so a later arrow press on the torso continues from where it was.
  for (int category : {4, 5, 6, 7, 8, 9, 10, 12}) Reset(category);
  Show(11, ID);
}

void CharacterCreation::Set_Armour(int) {
  for (auto& mesh : mesh_armour)
    if (mesh) mesh->SetEnabled(true);
}

void CharacterCreation::OpenPanel(int PanelToOpen) {
  for (auto& panel : ChangePanels)
    if (panel) panel->SetActive(false);
  // The panels are all closed by now, so an out-of-range number simply leaves none open.
  if (PanelToOpen >= 0 && PanelToOpen < static_cast<int>(ChangePanels.size()) &&
      ChangePanels[static_cast<std::size_t>(PanelToOpen)])
    ChangePanels[static_cast<std::size_t>(PanelToOpen)]->SetActive(true);
}

void CharacterCreation::SetColour(int BodyColourID, int ColourID) {
  if (BodyColourID < 0 || BodyColourID > 7 || BodyColourID >= static_cast<int>(bodyColours.size()) || !BodyMaterial)
    return;
  const auto& buttons = bodyColours[static_cast<std::size_t>(BodyColourID)].Colours;
  if (ColourID < 0 || ColourID >= static_cast<int>(buttons.size()) || !buttons[static_cast<std::size_t>(ColourID)])
    return;
  const engine::Color c = buttons[static_cast<std::size_t>(ColourID)]->normalColor();
  BodyMaterial->SetColour(kColourProperties[BodyColourID], engine::Colour(c.r, c.g, c.b, c.a));
}

void CharacterCreation::SetAttireColour(engine::Material& AttireMaterial, int MaskArea, engine::Color Colour) {
  // These bounds protect the four-entry kMaskProperties lookup; unlike in SetColour, the material
  // is the caller's, not BodyMaterial.
  if (MaskArea < 0 || MaskArea > 3) return;
  AttireMaterial.SetColour(kMaskProperties[MaskArea], engine::Colour(Colour.r, Colour.g, Colour.b, Colour.a));
}

void CharacterCreation::Register(engine::TypeRegistry& registry) {
  BodyColour::Register(registry);
  auto r = registry.Component<CharacterCreation>("CharacterCreation");
  const char* meshNames[] = {"mesh_hair",    "mesh_eyebrows", "mesh_eyes",   "mesh_facialHair", "mesh_hat",
                             "mesh_glasses", "mesh_torso",    "mesh_jacket", "mesh_hands",      "mesh_legs",
                             "mesh_feet",    "mesh_outfits",  "mesh_armour"};
  // Names and pointers are paired by position, so meshNames must keep the category order or a name
  // would be bound to another category's list.
  for (int c = 0; c < kCategoryCount; ++c) r.Field(meshNames[c], kMeshes[c]);
  r.Field("button_prev", &CharacterCreation::button_prev)
      .Field("button_next", &CharacterCreation::button_next)
      .Field("button_reset", &CharacterCreation::button_reset)
      .Field("ChangePartsButton", &CharacterCreation::ChangePartsButton)
      .Field("ChangeColourButton", &CharacterCreation::ChangeColourButton)
      .Field("ChangePanels", &CharacterCreation::ChangePanels)
      .Field("BodyMaterial", &CharacterCreation::BodyMaterial)
      .Field("bodyColours", &CharacterCreation::bodyColours)
      .Method("Set_Previous", &CharacterCreation::Set_Previous)
      .Method("Set_Next", &CharacterCreation::Set_Next)
      .Method("Reset", &CharacterCreation::Reset)
      .Method("Set_Hair", &CharacterCreation::Set_Hair)
      .Method("Set_Eyebrows", &CharacterCreation::Set_Eyebrows)
      .Method("Set_Eyes", &CharacterCreation::Set_Eyes)
      .Method("Set_FacialHair", &CharacterCreation::Set_FacialHair)
      .Method("Set_Hat", &CharacterCreation::Set_Hat)
      .Method("Set_Glasses", &CharacterCreation::Set_Glasses)
      .Method("Set_Torso", &CharacterCreation::Set_Torso)
      .Method("Set_Jacket", &CharacterCreation::Set_Jacket)
      .Method("Set_Hands", &CharacterCreation::Set_Hands)
      .Method("Set_Legs", &CharacterCreation::Set_Legs)
      .Method("Set_Feet", &CharacterCreation::Set_Feet)
      .Method("Set_Outfits", &CharacterCreation::Set_Outfits)
      .Method("Set_Armour", &CharacterCreation::Set_Armour)
      .Method("OpenPanel", &CharacterCreation::OpenPanel);
}
