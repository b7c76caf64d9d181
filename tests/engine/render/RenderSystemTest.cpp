/*
 * Drives the render system through a live world and checks what game code can observe: visibility,
 * effects, materials, cameras and per-frame counters. Tests built on the fixture first choose a
 * headless or offscreen GL system, then add objects and call Frames(), which ticks the world at
 * 1/60 s; counters and visibility are read after a tick. PlayScript() builds its own world so that
 * the same scene can run under two headless modes and be compared line by line. The offscreen
 * tests read pixels back and skip themselves when no GL context can be made.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/LineEffect.h"
#include "engine/render/MaterialRecord.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/StatsOverlay.h"
#include "engine/render/TracerEffect.h"
#include "engine/render/WorldTextLabel.h"
#include "tests/engine/render/RenderWorldFixture.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::RenderWorldTest;

// Counts OnBecameInvisible calls.
class InvisibleProbe : public Component {
 public:
  int calls = 0;
  void OnBecameInvisible() override { ++calls; }
};

// Stands in for the real label drawing. It keeps the text of each label it is handed and adds no
// quads, so a test can see which labels got through.
class Labels : public LabelSink {
 public:
  void AppendLabel(const TextLabel& label, glm::vec2, float, std::vector<OverlayQuad>&) override {
    texts.emplace_back(label.text);
  }
  std::vector<std::string> texts;
};

TEST_F(RenderWorldTest, BecameInvisibleFiresOnceWhenEveryCameraStopsSeeingARenderer) {
  UseHeadless();
  AddCamera({0, 0, 0});
  MeshRenderer& seen = AddBox({0, 0, 5});
  InvisibleProbe& seenProbe = seen.gameObject().AddComponent<InvisibleProbe>();
  MeshRenderer& never = AddBox({0, 0, -5});  // behind the camera from the start
  InvisibleProbe& neverProbe = never.gameObject().AddComponent<InvisibleProbe>();
  Frames(2);
  EXPECT_TRUE(seen.isVisible());
  EXPECT_FALSE(never.isVisible());
  // Moving the box behind the camera makes the next frame the transition from seen to unseen,
  // which is the one moment the event is due.
  seen.transform().SetPosition({0, 0, -5});
  Frames(1);
  EXPECT_FALSE(seen.isVisible());
  EXPECT_EQ(seenProbe.calls, 1);
  Frames(3);
  EXPECT_EQ(seenProbe.calls, 1) << "only on the transition";
  EXPECT_EQ(neverProbe.calls, 0) << "never for a renderer that was never seen";
  // A second camera that sees it keeps it visible when the first turns away.
  seen.transform().SetPosition({0, 0, 5});
  Frames(1);
  // This camera stands at z = 10 and looks back along -z, so the box at z = 5 is in its view. It
  // is not marked main, so Camera::main() below still returns the first camera.
  Camera& other = AddCamera({0, 0, 10}, false);
  other.transform().SetRotation(LookRotation({0, 0, -1}));
  world.CreateObject("x");
  Camera* main = Camera::main();
  ASSERT_NE(main, nullptr);
  // The first camera now looks away from the box. Visibility is the union over the cameras, so the
  // second one keeps the box visible and no further event is raised.
  main->transform().SetRotation(LookRotation({0, 0, -1}));
  Frames(1);
  EXPECT_TRUE(seen.isVisible());
  EXPECT_EQ(seenProbe.calls, 1);
}

// A scripted run of a small world, recording frame by frame what game logic can read from the
// view: each renderer's visibility and became-invisible calls, a burst of particles living half
// a second and a tracer's flight. `stats` receives the last frame's counters.
std::vector<std::string> PlayScript(HeadlessWork work, RenderStats& stats) {
  // Registry, world and system are declared in the order they depend on each other, so they are
  // destroyed in reverse and the system goes before the world it was made for.
  TypeRegistry registry;
  RegisterRenderTypes(registry);
  World world{registry};
  world.CreateScene("Test", 1);
  std::unique_ptr<RenderSystem> system = RenderSystem::CreateHeadless(world, {64, 64}, work);
  auto box = std::make_shared<Mesh>("box", Primitives::Box(glm::vec3(1.0f)));
  auto red = std::make_shared<Material>("red", Colour(1, 0, 0, 1));
  GameObject& eye = world.CreateObject("camera");
  Camera& camera = eye.AddComponent<Camera>();
  camera.isMain = true;
  // Clears bit 7 of the layer mask. The masked box is put on layer 7 below, so it stays unseen
  // although it stands straight ahead at z = 4.
  camera.layers = LayerMask{~(1u << 7)};
  auto addBox = [&](const char* name, Vec3 at, GameObject* parent) -> MeshRenderer& {
    GameObject& o = world.CreateObject(name, parent);
    // The position is local, so a box with a parent is placed relative to it: the carried box at
    // (0, 1, 0) under a carrier at z = 6 starts at (0, 1, 6) in the world.
    o.transform().SetLocalPosition(at);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.mesh = box;
    r.materials = {red};
    o.AddComponent<InvisibleProbe>();
    return r;
  };
  GameObject& carrier = world.CreateObject("carrier");
  carrier.transform().SetPosition({0, 0, 6});
  MeshRenderer& walker = addBox("walker", {0, 0, 5}, nullptr);
  MeshRenderer& carried = addBox("carried", {0, 1, 0}, &carrier);
  MeshRenderer& masked = addBox("masked", {0, 0, 4}, nullptr);
  masked.gameObject().SetLayer(7);
  GameObject& fxObject = world.CreateObject("fx");
  ParticleSystem& fx = fxObject.AddComponent<ParticleSystem>();
  fx.settings.rate = 0.0f;
  fx.settings.lifetime = {0.5f, 0.5f};
  fx.ApplySettings();
  // With a rate of 0 the system emits nothing by itself, so these 8 are all the particles there
  // will be. The fixed lifetime of 0.5 s makes them all die together, on the 30th tick.
  fx.Emit(8);
  fx.Stop();  // the burst only: alive while its particles live
  GameObject& goal = world.CreateObject("goal");
  goal.transform().SetPosition({0, 0, 30});
  TracerEffect& tracer = world.CreateObject("gun").AddComponent<TracerEffect>();
  tracer.settings.speed = 60.0f;
  tracer.target.Reset(&goal.transform());
  tracer.FireAtTarget();

  std::vector<std::string> journal;
  for (int frame = 0; frame < 50; ++frame) {
    // The walker leaves sideways at 0.5 units a frame. The carrier comes closer by 0.4 a frame and
    // is behind the camera from the 16th move on, at 6 - 16 × 0.4 = -0.4.
    walker.transform().Translate({0.5f, 0, 0}, Space::World);
    carrier.transform().Translate({0, 0, -0.4f}, Space::World);
    // By this frame the carried box is at z = 6 - 31 × 0.4 = -6.4, so turning the camera round
    // brings it back into view, while the walker at z = 5 is now behind.
    if (frame == 30) eye.transform().SetRotation(LookRotation({0, 0, -1}));  // turns round
    world.Tick(1.0 / 60.0);
    std::string line = std::to_string(frame);
    // Each box adds its name, + or - for visible, and its count of became-invisible calls.
    // "carried+1" therefore means in view now, after having left once.
    for (MeshRenderer* r : {&walker, &carried, &masked})
      line += " " + r->gameObject().name() + (r->isVisible() ? "+" : "-") +
              std::to_string(r->GetComponent<InvisibleProbe>()->calls);
    line += " fx " + std::to_string(fx.particleCount()) + (fx.isAlive() ? " alive" : " gone");
    line += tracer.isActive() ? " tracer" : "";
    journal.push_back(line);
  }
  // The counters are copied out here because the system is destroyed when the function returns.
  stats = system->Stats();
  return journal;
}

TEST(HeadlessPlay, SeesAndAdvancesExactlyWhatAPlannedFrameDoesWithoutTheDrawingWork) {
  RenderStats planned, visibilityOnly;
  const std::vector<std::string> full = PlayScript(HeadlessWork::Plan, planned);
  const std::vector<std::string> play = PlayScript(HeadlessWork::VisibilityOnly, visibilityOnly);
  // Each journal holds one string per frame, so a mismatch shows the first frame where the two
  // modes part.
  EXPECT_EQ(play, full);
  ASSERT_EQ(full.size(), 50u);
  // The script exercises what it means to: both movers leave the view once, the masked box is
  // never seen, the particles die at half a second, the tracer lands, and the carried box comes
  // back into view when the camera turns round.
  EXPECT_EQ(full.front(), "0 walker+0 carried+0 masked-0 fx 8 alive tracer");
  // Index 29 is the 30th tick, 0.5 s in: the particles have just expired. The tracer needs the
  // same 30 / 60 = 0.5 s to reach its goal and is still active here.
  EXPECT_EQ(full[29], "29 walker-1 carried-1 masked-0 fx 0 gone tracer");
  EXPECT_EQ(full.back(), "49 walker-1 carried+1 masked-0 fx 0 gone");
  EXPECT_GT(planned.drawCalls, 0u);
  // The camera still counts in this mode because visibility has to be worked out for it. The
  // counters that belong to drawing must add up to zero.
  EXPECT_EQ(visibilityOnly.cameras, 1u);
  EXPECT_EQ(visibilityOnly.drawCalls + visibilityOnly.batches + visibilityOnly.instances + visibilityOnly.particles +
                visibilityOnly.lines + visibilityOnly.shadowBatches,
            0u)
      << "no drawing work";
}

TEST_F(RenderWorldTest, AHiddenRendererIsNotDrawnAndRaisesNoEvent) {
  UseHeadless();
  AddCamera({0, 0, 0});
  MeshRenderer& r = AddBox({0, 0, 5});
  InvisibleProbe& probe = r.gameObject().AddComponent<InvisibleProbe>();
  Frames(1);
  EXPECT_EQ(system->Stats().instances, 1u);
  // Disabling takes the renderer out of the frame without counting as going out of view, so the
  // probe stays at 0 although the box was visible the frame before.
  r.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(system->Stats().instances, 0u);
  EXPECT_EQ(probe.calls, 0);
  r.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(system->Stats().instances, 1u);
}

TEST_F(RenderWorldTest, HeadlessFramesTouchNoVideoAndStillCountDrawCalls) {
  UseHeadless();
  AddCamera({0, 0, 0});
  // The boxes stand at x = -5 to 4 and z = 8, and share the fixture's mesh and red material, which
  // lets them fall into a single batch.
  for (int i = 0; i < 10; ++i) AddBox({static_cast<float>(i) - 5.0f, 0, 8});
  Frames(3);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_TRUE(system->headless());
  EXPECT_EQ(system->Stats().batches, 1u) << "ten boxes, one mesh, one material";
  EXPECT_GT(system->Stats().drawCalls, 0u);
  // A returned value is an error message and nullopt is success, so this expects the screenshot to
  // be refused: a headless system has no image to write.
  EXPECT_NE(system->WriteScreenshot("/tmp/never.png"), std::nullopt);
}

TEST_F(RenderWorldTest, MaterialSlotsFollowTheirReferences) {
  UseHeadless();
  MeshRenderer& r = AddBox({0, 0, 5});
  auto flash = std::make_shared<Material>("flash");
  // A copy of the list of references, not of the materials. Putting it back later restores the
  // very same red material.
  const auto normal = r.materials;
  r.SetMaterials(std::vector<Asset<Material>>(r.materials.size(), flash));
  EXPECT_EQ(r.material(), flash);
  r.SetMaterials(normal);
  EXPECT_EQ(r.material(), red);
  // The box has one slot, so writing slot 2 grows the list to three and leaves slot 1 null. Code
  // that walks the materials has to expect null entries.
  r.SetMaterialAt(2, flash);
  ASSERT_EQ(r.materials.size(), 3u);
  EXPECT_EQ(r.materials[1], nullptr) << "a gap slot is empty";
  EXPECT_EQ(red->BaseColour(), Colour(1, 0, 0, 1)) << "replacing references never changes the material";
}

TEST_F(RenderWorldTest, ASpawnedCopySharesTheTemplatesMaterials) {
  UseHeadless();
  // A detached object serves as the template: its components never register with the render
  // system, which is why its visibility id stays 0 while each spawned copy gets its own.
  auto tmpl = world.CreateDetachedObject("enemy");
  MeshRenderer& r = tmpl->AddComponent<MeshRenderer>();
  r.mesh = box;
  r.materials = {red};
  GameObject* a = world.Spawn(*tmpl);
  GameObject* b = world.Spawn(*tmpl);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->GetComponent<MeshRenderer>()->material(), b->GetComponent<MeshRenderer>()->material());
  EXPECT_NE(a->GetComponent<MeshRenderer>()->visibilityId(), b->GetComponent<MeshRenderer>()->visibilityId());
  EXPECT_EQ(r.visibilityId(), 0u) << "the template itself is never registered";
}

TEST_F(RenderWorldTest, ParticlesAdvanceOnScaledTimeWithOrWithoutAGpu) {
  UseHeadless();
  AddCamera({0, 0, -5});
  GameObject& o = world.CreateObject("fx");
  ParticleSystem& fx = o.AddComponent<ParticleSystem>();
  fx.settings.rate = 60.0f;
  fx.settings.lifetime = {10.0f, 10.0f};
  fx.ApplySettings();
  EXPECT_TRUE(fx.isPlaying()) << "plays on awake";
  Frames(30);
  // 60 particles a second over 30 ticks of 1/60 s makes 30. The 10 s lifetime keeps any from dying
  // during the test, and the tolerance of 1 allows for rounding in the accumulated time.
  EXPECT_NEAR(fx.particleCount(), 30, 1);
  // The world keeps ticking, but scaled time stands still, so nothing is emitted and nothing ages.
  world.time().timeScale = 0.0f;
  Frames(30);
  EXPECT_NEAR(fx.particleCount(), 30, 1) << "paused";
  world.time().timeScale = 1.0f;
  // Stop() ends emission only. Particles already out live on, so the system is no longer playing
  // but still alive, and is still counted for the camera.
  fx.Stop();
  Frames(10);
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_TRUE(fx.isAlive());
  EXPECT_GT(system->Stats().particles, 0u) << "planned for the camera, as the GL backend draws them";
}

TEST_F(RenderWorldTest, AnEffectTurnedToFaceStraightUpEmitsUpwards) {
  UseHeadless();
  GameObject& impact = world.CreateObject("impact");
  impact.transform().SetPosition({1, 0, 1});
  // Looking straight up is the awkward case for a look rotation, since the direction is parallel
  // to the world's up axis and leaves the roll undetermined.
  impact.transform().LookAt(impact.transform().position() + Vec3(0, 1, 0));  // a floor's normal
  ParticleSystem& fx = impact.AddComponent<ParticleSystem>();
  fx.settings.coneAngle = 0.0f;
  fx.settings.speed = {5.0f, 5.0f};
  fx.settings.rate = 0.0f;
  fx.ApplySettings();
  fx.Emit(1);
  Frames(6);
  ASSERT_EQ(fx.particleCount(), 1);
  const Vec3 p = fx.simulation().ParticlePosition(0);
  // Six ticks at 5 units a second carry the particle about 0.5 up from y = 0. With a cone angle of
  // 0 it must not drift sideways, so x and z stay at the emitter's 1.
  EXPECT_GT(p.y, 0.3f);
  EXPECT_NEAR(p.x, 1.0f, 1e-3f);
  EXPECT_NEAR(p.z, 1.0f, 1e-3f);
}

TEST_F(RenderWorldTest, ByNameMethodsReachParticleSystemsAndLabels) {
  UseHeadless();
  GameObject& o = world.CreateObject("fx");
  ParticleSystem& fx = o.AddComponent<ParticleSystem>();
  fx.Clear();
  // A new particle system starts playing by itself. With this flag off, the disable and enable
  // below leave it stopped, so the later Play by name has a visible effect.
  fx.playOnEnable = false;
  WorldTextLabel& label = o.AddComponent<WorldTextLabel>();
  fx.SetEnabled(false);
  fx.SetEnabled(true);
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_TRUE(world.CallMethod(fx, "Play"));
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_TRUE(world.CallMethod(fx, "Emit", MethodArg(5)));
  EXPECT_EQ(fx.particleCount(), 5);
  EXPECT_TRUE(world.CallMethod(label, "SetText", MethodArg(std::string("30"))));
  EXPECT_EQ(label.text, "30");
}

TEST_F(RenderWorldTest, ATracerWithATargetAndAnIntervalFiresAtItByItself) {
  UseHeadless();
  GameObject& goal = world.CreateObject("goal");
  goal.transform().SetPosition({0, 0, 30});
  GameObject& gun = world.CreateObject("gun");
  TracerEffect& tracer = gun.AddComponent<TracerEffect>();
  tracer.settings.speed = 60.0f;
  tracer.settings.fadeTime = 0.05f;
  Frames(1);
  EXPECT_FALSE(tracer.isActive()) << "without a target and an interval it waits to be told";
  tracer.target.Reset(&goal.transform());
  EXPECT_TRUE(world.CallMethod(tracer, "Fire"));
  EXPECT_TRUE(tracer.isActive());
  // The flight takes 30 frames and the 0.05 s fade another 3, so 40 frames are enough for the
  // tracer to end.
  Frames(40);  // 30 units at 60 per second, then the fade
  EXPECT_FALSE(tracer.isActive());
  tracer.repeatInterval = 1.0f;
  Frames(1);
  ASSERT_TRUE(tracer.isActive()) << "the first repeated shot comes at once";
  // One tick at 60 units a second moves the head 60 / 60 = 1 unit.
  EXPECT_NEAR(tracer.head().z, 1.0f, 1e-3f) << "and flies on in the frame it was fired";
  Frames(40);
  EXPECT_FALSE(tracer.isActive());
  // The first shot came in tick 1 of the interval. After 40 and then 20 more ticks this is tick
  // 61, a full second later, so the second shot has just been fired.
  Frames(20);  // one second after the first shot
  EXPECT_TRUE(tracer.isActive());
  world.time().timeScale = 0.0f;
  const Vec3 head = tracer.head();
  Frames(120);
  EXPECT_EQ(tracer.head(), head) << "scaled time: paused with the game";
}

TEST_F(RenderWorldTest, LabelsReachTheSinkOnlyWhenSeen) {
  UseHeadless();
  AddCamera({0, 0, 0});
  Labels sink;
  system->SetLabelSink(&sink);
  GameObject& gun = world.CreateObject("gun");
  gun.transform().SetPosition({0, 0, 2});
  gun.AddComponent<WorldTextLabel>().SetText("12");
  GameObject& behind = world.CreateObject("behind");
  behind.transform().SetPosition({0, 0, -2});
  behind.AddComponent<WorldTextLabel>().SetText("hidden");
  Frames(1);
  EXPECT_EQ(sink.texts, (std::vector<std::string>{"12"}));
  // The sink is a local and dies at the end of this test, before the fixture's system does, so the
  // system must let go of it first.
  system->SetLabelSink(nullptr);
}

// The camera and the box are enabled while no render system exists. Creating it afterwards must
// pick up both, so scene loading and system creation can come in either order.
TEST_F(RenderWorldTest, ComponentsEnabledBeforeTheSystemExistsAreTakenWhenItAttaches) {
  AddCamera({0, 0, 0});
  AddBox({0, 0, 5});
  UseHeadless();
  Frames(1);
  EXPECT_EQ(system->Stats().instances, 1u);
  EXPECT_EQ(system->Stats().cameras, 1u);
}

TEST_F(RenderWorldTest, TheMainCameraIsTheFirstEnabledOneMarkedMain) {
  UseHeadless();
  EXPECT_EQ(Camera::main(), nullptr);
  AddCamera({0, 0, 0}, false);
  Camera& main = AddCamera({1, 0, 0});
  Camera& second = AddCamera({2, 0, 0});
  EXPECT_EQ(Camera::main(), &main);
  // Deactivating the object withdraws its camera, and the next enabled camera marked main takes
  // over. The unmarked camera, though added first, is passed over both times.
  main.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &second);
}

TEST_F(RenderWorldTest, APostProcessVolumeAppliesWhileEnabledAndToleratesMissingEffects) {
  UseHeadless();
  GameObject& o = world.CreateObject("volume");
  PostProcessVolume& volume = o.AddComponent<PostProcessVolume>();
  // An inactive effect is reported as null, and Settings() falls back to the neutral value for it,
  // so callers must check the pointer before use.
  volume.colourAdjustments.active = false;
  EXPECT_EQ(volume.colourAdjustmentsEffect(), nullptr);
  ASSERT_NE(volume.bloomEffect(), nullptr);
  // The pointer gives access to the volume's own effect: a change made through it shows up in the
  // next Settings() call.
  volume.bloomEffect()->intensity = 3.0f;
  EXPECT_TRUE(volume.Settings().enabled);
  EXPECT_EQ(volume.Settings().bloomIntensity, 3.0f);
  EXPECT_EQ(volume.Settings().saturation, 0.0f) << "a missing effect is neutral";
}

TEST_F(RenderWorldTest, RegisteredTypesAreKnownByTheirContentNames) {
  for (const char* name : {"MeshRenderer", "SkinnedMeshRenderer", "Camera", "Light", "ParticleSystem", "LineEffect",
                           "TracerEffect", "PostProcessVolume", "RenderEnvironment", "WorldTextLabel"}) {
    const TypeInfo* type = registry.FindByName(name);
    // Stops the test on a missing name, which also protects the unchecked FindByName() results
    // used after the loop.
    ASSERT_NE(type, nullptr) << name;
    EXPECT_TRUE(type->create) << name;
  }
  EXPECT_NE(registry.FindByName("Camera")->FindField("fieldOfView"), nullptr);
  EXPECT_TRUE(registry.FindByName("SkinnedMeshRenderer")->IsA(*registry.FindByName("MeshRenderer")));
}

TEST_F(RenderWorldTest, ASkinnedRendererDrawsAtItsRootBone) {
  UseHeadless();
  AddCamera({0, 0, 0});
  GameObject& model = world.CreateObject("model");
  GameObject& bone = world.CreateObject("bone", &model);
  bone.transform().SetLocalPosition({0, 0, 15});
  SkinnedMeshRenderer& r = model.AddComponent<SkinnedMeshRenderer>();
  r.mesh = box;
  r.materials = {red};
  // The bone's local z of 15 under a model at z = -10 puts it at z = 5 in the world, in front of
  // the camera. Visibility therefore depends on which of the two poses is used.
  model.transform().SetPosition({0, 0, -10});  // behind the camera; the bone is in front
  EXPECT_FALSE(r.rootBone);
  Frames(1);
  EXPECT_FALSE(r.isVisible()) << "without a bone it draws at its own pose";
  r.rootBone = &bone.transform();
  Frames(1);
  EXPECT_TRUE(r.isVisible());
  // Column 3 of the matrix is its translation, so the mesh is drawn at the bone's world position.
  EXPECT_EQ(Vec3(r.DrawMatrix()[3]), Vec3(0, 0, 5));
}

TEST(MaterialRecord, ContentMaterialsKeepTheirNamedColoursAndFlags) {
  MaterialRecord record{"body",
                        {{"_ColourSkin", Color{0.8f, 0.6f, 0.5f, 1}}, {"_EmissionColour", Color{0, 1, 0, 1}}},
                        BlendMode::Alpha,
                        true,
                        false};
  std::string error;
  std::shared_ptr<Material> m = MakeMaterial(record, &error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->GetColour("_ColourSkin"), Colour(0.8f, 0.6f, 0.5f, 1));
  EXPECT_EQ(m->Emission(), Colour(0, 1, 0, 1));
  EXPECT_EQ(m->Blend(), BlendMode::Alpha);
  EXPECT_TRUE(m->Unlit());
  EXPECT_FALSE(m->CastsShadows());
  // Two colours are already there, so the nameless one has index 2, and the error gives that index
  // in its path. No material is returned for a bad record.
  record.colours.push_back({"", Color{}});
  EXPECT_EQ(MakeMaterial(record, &error), nullptr);
  EXPECT_EQ(error, "colours/2/name: a colour property needs a name");
}

TEST_F(RenderWorldTest, TheResolutionCallSetsTheFrameSizeWithoutAWindow) {
  UseHeadless();
  system->SetResolution(854, 480, true, 60);
  // The new size can be read at once, while LastFrame() reports it only after a frame has been
  // run.
  EXPECT_EQ(system->RenderSize(), glm::ivec2(854, 480));
  AddCamera({0, 0, 0});
  Frames(1);
  EXPECT_EQ(system->LastFrame().size, glm::ivec2(854, 480));
}

// ---- Offscreen GL ----

Pixel CentreOf(RenderSystem& system) {
  // EXPECT is used because ASSERT cannot appear in a function that returns a value. If the read
  // fails, the test is marked as failed and a default pixel is returned, so the optional is never
  // dereferenced while empty.
  std::optional<Image> image = system.renderer().ReadPixels();
  EXPECT_TRUE(image);
  return image ? image->At(image->Width() / 2, image->Height() / 2) : Pixel{};
}

TEST_F(RenderWorldTest, AnOffscreenWorldDrawsItsCameraLightAndRenderers) {
  if (!UseOffscreen()) GTEST_SKIP() << "no GL context can be made: " << error;
  Camera& camera = AddCamera({0, 0, 0});
  Light& sun = AddSun({0, 0, 1});
  sun.intensity = 1.0f;
  MeshRenderer& box = AddBox({0, 0, 3});
  GameObject& env = world.CreateObject("look");
  // With black ambient light and the sun shining straight along the view, the face's colour comes
  // from the red material alone, which allows exact values of 255 and 0.
  env.AddComponent<RenderEnvironment>().ambient = Color{0, 0, 0, 1};
  Frames(1);
  Pixel p = CentreOf(*system);
  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.g, 0);
  // Setting a named colour on the shared material shows at the next frame.
  red->SetColour(Material::kBaseColour, Colour(0, 1, 0, 1));
  Frames(1);
  EXPECT_EQ(CentreOf(*system).g, 255);
  // Hiding the renderer shows the camera's background.
  box.SetEnabled(false);
  Frames(1);
  // The fixture gives its cameras a blue background, so blue at the centre means that nothing was
  // drawn over it.
  EXPECT_EQ(CentreOf(*system).b, 255);
  // Deactivating the only camera leaves the frame's clear colour (black).
  camera.gameObject().SetActive(false);
  Frames(1);
  p = CentreOf(*system);
  EXPECT_EQ(p.r + p.g + p.b, 0);
  const std::string path = (std::filesystem::temp_directory_path() / "sf_render_world.png").string();
  EXPECT_EQ(system->WriteScreenshot(path), std::nullopt);
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  std::filesystem::remove(path);
}

TEST_F(RenderWorldTest, ASaturationFadeToGreyShowsThroughTheVolume) {
  if (!UseOffscreen()) GTEST_SKIP() << "no GL context can be made: " << error;
  AddCamera({0, 0, 0});
  AddSun({0, 0, 1});
  AddBox({0, 0, 3});
  GameObject& o = world.CreateObject("volume");
  PostProcessVolume& volume = o.AddComponent<PostProcessVolume>();
  // -100 removes all saturation, so the three channels must be equal whatever the brightness is.
  volume.colourAdjustments.saturation = -100.0f;
  Frames(1);
  Pixel p = CentreOf(*system);
  EXPECT_EQ(p.r, p.g);
  EXPECT_EQ(p.g, p.b);
  volume.SetEnabled(false);  // the settings switch ("FX" off)
  Frames(1);
  p = CentreOf(*system);
  EXPECT_GT(p.r, 200);
  EXPECT_LT(p.g, 40);
}

TEST_F(RenderWorldTest, TheStatsLineShowsLastFramesDrawCallsAtTheTopLeft) {
  if (!UseOffscreen({256, 64})) GTEST_SKIP() << "no GL context can be made: " << error;
  // The black background leaves the overlay's glyphs as the only lit pixels, which the two counts
  // below depend on.
  AddCamera({0, 0, 0}).background = Color{0, 0, 0, 1};
  StatsOverlay stats(*system);
  system->AddOverlaySource(&stats);
  // The overlay reports the previous frame's counters, so a second frame is needed before it has
  // real numbers to show.
  Frames(2);
  EXPECT_EQ(std::string(stats.Text()).rfind("draw calls 2 ", 0), 0u) << stats.Text();  // composite + stats
  std::optional<Image> image = system->renderer().ReadPixels();
  ASSERT_TRUE(image);
  int lit = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 120; ++x) lit += image->At(x, y).r > 200 && image->At(x, y).b < 200 ? 1 : 0;
  EXPECT_GT(lit, 40) << "yellow glyph pixels in the top-left corner";
  int below = 0;
  // Rows 40 to 63 must stay black, which shows that the text keeps to the top and is not flipped
  // or stretched over the image.
  for (int y = 40; y < 64; ++y)
    for (int x = 0; x < 256; ++x) below += image->At(x, y).r > 0 ? 1 : 0;
  EXPECT_EQ(below, 0);
  // The overlay is a local and is destroyed before the fixture's system, so it has to be taken off
  // the list first.
  system->RemoveOverlaySource(&stats);
}

}  // namespace
}  // namespace engine
