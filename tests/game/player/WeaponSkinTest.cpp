/*
 * Runs the weapon skin code against a small content library held in memory and reads the result
 * back as material names. The fixture writes JSON for two weapon templates, six materials and a
 * skin directory; a spawned weapon's loader takes the index stored under its weapon's key, looks
 * it up in the directory and puts that material in its configured slot. Preferences are shared
 * state, so a test stores its index before it spawns the weapon. Further tests drive the painting
 * page, the skin switcher and the directory's own load errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/AssetLoadContext.h"
#include "engine/content/AssetLoaderRegistry.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/MemoryContentSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MaterialRecord.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRender.h"
#include "game/common/GamePrefs.h"
#include "game/player/GunPainting.h"
#include "game/player/RegisterPlayer.h"
#include "game/player/SkinSwitcher.h"
#include "game/player/WeaponSkinDirectory.h"
#include "game/player/WeaponSkinLoader.h"

namespace {

// The name is pasted in unescaped, so it must hold no quotes or backslashes.
std::string MaterialFile(const char* name) {
  return std::string(R"({"kind": "asset", "type": "Material", "settings": {"name": ")") + name + R"("}})";
}
// A weapon model: two material slots, the skin in `slot`.
std::string WeaponFile(const char* gun, int slot) {
  // Renderer and loader sit together on the child "Model", not on the root, which is why the tests
  // go through children().front().
  return std::string(R"({"kind": "template", "root": {"name": ")") + gun + R"(", "children": [{"name": "Model",
    "components": [{"type": "MeshRenderer", "settings": {"materials": ["materials/Body", "materials/Metal"]}},
                   {"type": "WeaponSkinLoader", "settings": {"gunName": ")" + gun + R"(", "materialIndex": )" +
         std::to_string(slot) + "}}]}]}}";
}

class WeaponSkinTest : public ::testing::Test {
 protected:
  WeaponSkinTest() {
    engine::SetConsoleLogging(false);
    // GamePrefs() is reached globally, so an index stored by one test could show up in the next;
    // clearing here and in the destructor keeps the never-written cases true.
    ClearFallbackGamePrefs();
    engine::RegisterContentTypes(registry);
    engine::RegisterRenderTypes(registry);
    RegisterPlayerTypes(registry);
    loaders.Register<engine::Material>("Material", [](engine::AssetLoadContext& context) {
      engine::MaterialRecord record;
      context.ReadRecord(context.settings(), record, "/settings");
      return engine::MakeMaterial(record, nullptr);
    });
    WeaponSkinDirectory::RegisterLoader(loaders);
    auto source = std::make_unique<engine::MemoryContentSource>();
    // Taken before the move below empties source. The pointer owns nothing; the last test uses it
    // to add files after the library is built.
    files = source.get();
    for (const char* name : {"Body", "Metal", "Skin0", "Skin1", "Skin2", "Skin3"})
      files->Set(std::string("materials/") + name + ".json", MaterialFile(name));
    // The position in this list is the stored index: 2 means Skin2, and 0 to 3 is the whole valid
    // range.
    files->Set("Custom Objects/WeaponSkins.json", R"({"kind": "asset", "type": "WeaponSkinDirectory", "settings":
      {"skins": ["materials/Skin0", "materials/Skin1", "materials/Skin2", "materials/Skin3"]}})");
    files->Set("templates/Shotgun.json", WeaponFile("Shotgun", 0));
    files->Set("templates/Pistol.json", WeaponFile("Pistol", 1));
    library = std::make_unique<engine::ContentLibrary>(world, std::move(source), loaders);
    world.CreateScene("Level", 0);
  }
  ~WeaponSkinTest() override {
    // The library was built on the world and the loaders, so it goes first, while both still
    // exist.
    library.reset();
    ClearFallbackGamePrefs();
    engine::SetConsoleLogging(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  // A started copy of the weapon template; its model's renderer.
  engine::MeshRenderer& SpawnModel(const char* gun) {
    engine::GameObject* weapon = world.Spawn(*library->LoadTemplate(std::string("templates/") + gun));
    // The new copy's components start during this tick; reading the materials earlier could still
    // show the template's own.
    Frames(1);
    return *weapon->children().front()->GetComponent<engine::MeshRenderer>();
  }
  static std::string Name(const engine::Asset<engine::Material>& material) {
    return material ? material->Name() : "(none)";
  }

  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::AssetLoaderRegistry loaders;
  engine::MemoryContentSource* files = nullptr;
  std::unique_ptr<engine::ContentLibrary> library;
};

// The strings are the preference keys themselves: if one changed, an index stored under the old
// key would no longer be found and the weapon would show skin zero.
TEST_F(WeaponSkinTest, EachWeaponsKeyIsItsNameFollowedBySkin) {
  const std::pair<WeaponNames, const char*> keys[] = {
      {WeaponNames::BattleRifle, "BattleRifleSkin"}, {WeaponNames::Pistol, "PistolSkin"},
      {WeaponNames::SubmachineGun, "SubmachineGunSkin"}, {WeaponNames::AssaultRifle, "AssaultRifleSkin"},
      {WeaponNames::LMG, "LMGSkin"}, {WeaponNames::Shotgun, "ShotgunSkin"}, {WeaponNames::Raygun, "RaygunSkin"}};
  for (const auto& [weapon, key] : keys) EXPECT_EQ(WeaponSkinLoader::GetWeaponKey(weapon), key);
}

TEST_F(WeaponSkinTest, AWeaponWhoseKeyWasNeverWrittenShowsSkinZero) {
  engine::MeshRenderer& shotgun = SpawnModel("Shotgun");
  EXPECT_EQ(Name(shotgun.materials[0]), "Skin0");
  EXPECT_EQ(Name(shotgun.materials[1]), "Metal");
}

// The pistol has no stored index, so Skin0 in its slot 1 shows both that the shotgun's 3 is not
// shared and that the slot comes from each loader's own settings.
TEST_F(WeaponSkinTest, AStoredSkinIsWornInTheConfiguredSlotOfThatWeaponOnly) {
  GamePrefs().SetInt("ShotgunSkin", 3);
  engine::MeshRenderer& shotgun = SpawnModel("Shotgun");
  EXPECT_EQ(Name(shotgun.materials[0]), "Skin3");
  EXPECT_EQ(Name(shotgun.materials[1]), "Metal");
  engine::MeshRenderer& pistol = SpawnModel("Pistol");  // its skin slot is 1
  EXPECT_EQ(Name(pistol.materials[0]), "Body");
  EXPECT_EQ(Name(pistol.materials[1]), "Skin0");
}

TEST_F(WeaponSkinTest, AStoredIndexOutsideTheDirectoryFallsBackToSkinZero) {
  // With four skins, 4 is the first index past the end and -1 the first below the start. Each pass
  // spawns a new copy, which reads the value just stored.
  for (int stored : {4, 99, -1}) {
    SCOPED_TRACE(stored);
    GamePrefs().SetInt("ShotgunSkin", stored);
    EXPECT_EQ(Name(SpawnModel("Shotgun").materials[0]), "Skin0");
  }
}

TEST_F(WeaponSkinTest, ThePaintingPageShowsOnlyItsPreviewAndStoresTheSkinForItsWeapon) {
  engine::GameObject& camera = world.CreateObject("Skin Camera");
  engine::GameObject* shotgun = world.Spawn(*library->LoadTemplate("templates/Shotgun"), std::nullopt, &camera);
  engine::GameObject* pistol = world.Spawn(*library->LoadTemplate("templates/Pistol"), std::nullopt, &camera);
  engine::GameObject& page = world.CreateObject("Shotgun Page");
  // The page stays inactive until its fields are set, because switching it on is what makes it
  // choose the preview.
  page.SetActive(false);
  auto& painting = page.AddComponent<GunPainting>();
  painting.gun = WeaponNames::Shotgun;
  painting.model = engine::Ref<WeaponSkinLoader>(shotgun->children().front()->GetComponent<WeaponSkinLoader>());
  painting.skinCamera = engine::Ref<engine::GameObject>(&camera);
  painting.modelObject = engine::Ref<engine::GameObject>(shotgun);
  // Hidden first, so that finding it active below can only come from the page.
  shotgun->SetActive(false);
  Frames(1);
  page.SetActive(true);
  EXPECT_TRUE(shotgun->activeSelf());
  EXPECT_FALSE(pistol->activeSelf());
  Frames(1);
  painting.StoreGunPaint(2);
  // No frame runs after the call, so the preview must change at once.
  EXPECT_EQ(Name(shotgun->children().front()->GetComponent<engine::MeshRenderer>()->materials[0]), "Skin2");
  EXPECT_EQ(GamePrefs().GetInt("ShotgunSkin"), 2);
  EXPECT_FALSE(GamePrefs().HasKey("PistolSkin"));
  // The test never fills this list; the page takes the four skins from the directory.
  EXPECT_EQ(painting.skins.size(), 4u);
}

TEST_F(WeaponSkinTest, TheSkinSwitcherShowsEachSkinInTurnAndWraps) {
  engine::GameObject& swatch = world.CreateObject("Swatch");
  auto& renderer = swatch.AddComponent<engine::MeshRenderer>();
  auto& switcher = swatch.AddComponent<SkinSwitcher>();
  switcher.rend = engine::Ref<engine::MeshRenderer>(&renderer);
  switcher.skins = WeaponSkinDirectory::Load()->skins;
  std::string shown;
  // Five presses over four skins: the first shows Skin0, not Skin1, and the fifth wraps back to
  // it.
  for (int press = 0; press < 5; ++press) {
    switcher.Switch();
    shown += Name(renderer.material()) + " ";
  }
  EXPECT_EQ(shown, "Skin0 Skin1 Skin2 Skin3 Skin0 ");
}

TEST_F(WeaponSkinTest, ADirectoryWithoutSkinsOrWithAnEmptyEntryIsAContentProblem) {
  files->Set("skins/Empty.json", R"({"kind": "asset", "type": "WeaponSkinDirectory", "settings": {"skins": []}})");
  files->Set("skins/Hole.json",
             R"({"kind": "asset", "type": "WeaponSkinDirectory", "settings": {"skins": ["materials/Skin0", null]}})");
  for (const char* path : {"skins/Empty", "skins/Hole"}) {
    SCOPED_TRACE(path);
    // Fresh for each path, so a problem reported for the first cannot satisfy the check for the
    // second.
    engine::ContentErrors errors;
    EXPECT_EQ(library->LoadAsset(path, typeid(WeaponSkinDirectory), errors), nullptr);
    EXPECT_FALSE(errors.empty());
  }
}

}  // namespace
