// Scene operations: timing of synchronous and asynchronous loads, held-back activation, additive
// loads and unloads, atomic replacement, the level-loaded notification and persistent objects.
#include "ContentFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Watches, every frame, what the game would see of the two players.
class Watcher : public Component {
 public:
  // Gains one entry per update of this component, so its length also counts the frames the watcher
  // lived through.
  std::vector<std::pair<bool, bool>> seen;  // (old player found, new player found) per frame
  bool oldSeenInactive = false;
  void OnUpdate() override {
    GameObject* old = world().FindByName("OldPlayer");
    // Exactly one of the two should be true in any frame: (true, true) would be an overlap of the
    // scenes and (false, false) a gap between them.
    seen.emplace_back(old != nullptr, world().FindByName("NewPlayer") != nullptr);
    for (GameObject* o : {old})
      if (o && !o->activeInHierarchy()) oldSeenInactive = true;
  }
};

// Destroys its buddy (deferred) from its own destroyed hook.
class Saboteur : public Component {
 public:
  // Filled from content through the "buddy" field that SetUp registers; content names the target
  // by its "id", not its "name".
  Ref<GameObject> buddy;
  void OnDestroyed() override { world().Destroy(buddy.get()); }
};

// The operation must be assigned before Wait() starts, because the routine dereferences it at
// once.
class Awaiter : public Component {
 public:
  std::shared_ptr<SceneOperation> operation;
  // This start value and the one below match no expected result, so a routine that never resumes
  // fails both checks.
  std::int64_t resumedFrame = -1;
  int sceneAtResume = -2;
  Routine Wait() {
    co_await *operation;
    resumedFrame = world().time().frameCount;
    sceneAtResume = SceneManager::Current()->activeSceneBuildIndex();
  }
};

class SceneManagerTest : public ContentTest {
 protected:
  // Saboteur is registered before any scene text that names its type is loaded. The scenes get
  // build indices in the order they are added here: A is 0, B is 1 and C is 2, and the tests rely
  // on those numbers.
  void SetUp() override {
    registry.Component<Saboteur>("Saboteur").Field("buddy", &Saboteur::buddy);
    Ready();
    Scene(
        "A",
        R"([{"name": "OldPlayer", "tag": "Player", "components": [{"type": "Marker", "settings": {"label": "a"}}]}])");
    Scene(
        "B",
        R"([{"name": "NewPlayer", "tag": "Player", "components": [{"type": "Marker", "settings": {"label": "b"}}]}])");
    Scene("C", R"([{"name": "Third", "components": [{"type": "Marker", "settings": {"label": "c"}}]}])");
    // Turns each notification into one string, so order and count can be compared together:
    // loading C additively gives "2:additive".
    loaded = scenes->levelLoaded.Connect([this](const engine::Scene& scene, LoadSceneMode mode) {
      notifications.push_back(
          fmt::format("{}:{}", scene.buildIndex(), mode == LoadSceneMode::Single ? "single" : "additive"));
    });
  }
  // An object that survives scene loads, for observers.
  GameObject& Persistent(const std::string& name) {
    GameObject& o = world.CreateObject(name);
    world.MarkPersistent(o);
    return o;
  }
  std::vector<std::string> notifications;
  engine::Connection loaded;
};

// The frame after LoadNow lets A run normally first. LoadScene then only queues the work: the old
// player is still there after the call, and one frame later the whole replacement is over.
TEST_F(SceneManagerTest, ASynchronousLoadHappensWholeAtTheStartOfTheNextFrame) {
  LoadNow("A");
  Frames(1);
  auto operation = scenes->LoadScene("B");
  EXPECT_FALSE(operation->done());
  EXPECT_NE(world.FindByName("OldPlayer"), nullptr);
  // Drops A's earlier hooks, so the journal holds just what the replacing frame does.
  HookJournal().clear();
  Frames(1);
  EXPECT_TRUE(operation->done());
  EXPECT_FALSE(operation->failed());
  EXPECT_EQ(world.FindByName("OldPlayer"), nullptr);
  EXPECT_EQ(scenes->activeSceneBuildIndex(), 1);
  // Physics steps are left out because their number in a frame is not the subject here; the order
  // of the other hooks is. The old scene is torn down completely before the new one is created,
  // and B still gets its first update in that same frame.
  std::vector<std::string> hooks;
  for (const std::string& e : HookJournal())
    if (e != "b:Fixed") hooks.push_back(e);
  EXPECT_THAT(hooks, ElementsAre("a:Disable", "a:Destroyed", "b:Create", "b:Enable", "b:Start", "b:Update"));
}

TEST_F(SceneManagerTest, AnAsynchronousLoadTakesFramesWhileTheOldSceneKeepsRunning) {
  LoadNow("A");
  auto operation = scenes->LoadSceneAsync("B");
  EXPECT_FLOAT_EQ(operation->progress(), 0.0f);
  HookJournal().clear();
  Frames(1);
  EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
  EXPECT_FALSE(operation->done());
  EXPECT_EQ(Journaled("a:Update"), 1);
  EXPECT_EQ(Journaled("b:Create"), 0);  // built, but not in the world
  Frames(1);
  EXPECT_TRUE(operation->done());
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(scenes->activeSceneBuildIndex(), 1);
  EXPECT_THAT(notifications, ElementsAre("0:single", "1:single"));
}

// Operations run one at a time in the order they were asked for. While B is held at 0.9, C does
// not even begin, so its progress stays 0 however many frames pass.
TEST_F(SceneManagerTest, AHeldBackLoadStopsAtNineTenthsAndHoldsBackLaterOperations) {
  LoadNow("A");
  auto held = scenes->LoadSceneAsync("B");
  held->SetAllowSceneActivation(false);
  auto later = scenes->LoadSceneAsync("C");
  Frames(5);
  EXPECT_FLOAT_EQ(held->progress(), 0.9f);
  EXPECT_FALSE(held->done());
  EXPECT_FLOAT_EQ(later->progress(), 0.0f);
  EXPECT_EQ(scenes->activeSceneBuildIndex(), 0);
  EXPECT_THAT(notifications, ElementsAre("0:single"));

  // B is already built, so one frame is enough to let it in. C starts only after that and takes
  // the usual two frames.
  held->SetAllowSceneActivation(true);
  Frames(1);
  EXPECT_TRUE(held->done());
  EXPECT_EQ(scenes->activeSceneBuildIndex(), 1);
  EXPECT_THAT(notifications, ElementsAre("0:single", "1:single"));
  Frames(2);
  EXPECT_TRUE(later->done());
  EXPECT_EQ(scenes->activeSceneBuildIndex(), 2);
}

// An additive load leaves A loaded and active and raises the count from 1 to 2. The unload is
// queued like a load and is carried out by the next frame.
TEST_F(SceneManagerTest, AdditiveLoadsJoinTheLoadedScenesAndUnloadRemovesOne) {
  LoadNow("A");
  auto load = scenes->LoadSceneAsync("C", LoadSceneMode::Additive);
  Frames(2);
  ASSERT_TRUE(load->done());
  EXPECT_EQ(scenes->sceneCount(), 2);
  EXPECT_EQ(scenes->activeSceneBuildIndex(), 0);  // the active scene stays
  EXPECT_NE(world.FindByName("OldPlayer"), nullptr);
  EXPECT_NE(world.FindByName("Third"), nullptr);
  EXPECT_THAT(notifications, ElementsAre("0:single", "2:additive"));

  auto unload = scenes->UnloadSceneAsync("C");
  EXPECT_FALSE(unload->done());
  Frames(1);
  EXPECT_TRUE(unload->done());
  EXPECT_FALSE(unload->failed());
  EXPECT_EQ(scenes->sceneCount(), 1);
  EXPECT_EQ(Journaled("c:Destroyed"), 1);
  EXPECT_EQ(world.FindByName("Third"), nullptr);

  // With C gone, A is the last scene. The request still returns an operation, which ends as failed
  // and leaves the count at 1.
  auto last = scenes->UnloadSceneAsync("A");
  Frames(1);
  EXPECT_TRUE(last->failed());  // the only loaded scene stays
  EXPECT_EQ(scenes->sceneCount(), 1);
}

TEST_F(SceneManagerTest, NoFrameUpdateSeesAHalfReplacedWorld) {
  LoadNow("A");
  // The observer has to be persistent, or the first replacing load would remove it and the record
  // would end there.
  GameObject& observer = Persistent("Observer");
  Watcher& watcher = observer.AddComponent<Watcher>();
  Frames(2);
  scenes->LoadSceneAsync("B");
  Frames(4);
  // Goes back to A with a synchronous load, so both kinds of replacement are watched in one run.
  scenes->LoadScene("A");
  Frames(3);
  // 2 + 4 + 3 frames make nine updates; a smaller number would mean the watcher missed a frame,
  // and the checks below would prove less.
  ASSERT_EQ(watcher.seen.size(), 9u);
  for (const auto& [oldFound, newFound] : watcher.seen) EXPECT_NE(oldFound, newFound);
  EXPECT_FALSE(watcher.oldSeenInactive);
}

TEST_F(SceneManagerTest, TheNotificationComesAfterTheNewScenesStartAndBeforeItsPhysics) {
  LoadNow("A");
  // Taken while A is loaded, so the listener can check that the reference has become empty by the
  // time it is called.
  Ref<GameObject> oldPlayer(world.FindWithTag("Player"));
  Frames(1);
  std::vector<std::string> order;
  std::vector<std::string> journalAtCall;
  engine::Connection listening = scenes->levelLoaded.Connect([&](const engine::Scene&, LoadSceneMode) {
    order.push_back("first");
    // Copies the journal at the moment of the call. It ends with b:Start, which shows that neither
    // a physics step nor an update of B has run yet.
    journalAtCall = HookJournal();
    EXPECT_FALSE(oldPlayer);  // the old scene's references are empty
    GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "NewPlayer");
  });
  engine::Connection listening2 =
      scenes->levelLoaded.Connect([&](const engine::Scene&, LoadSceneMode) { order.push_back("second"); });
  scenes->LoadScene("B");
  // Cleared after the request, so a:Disable and a:Destroyed in the copy show that the old scene is
  // torn down during the tick and not inside LoadScene.
  HookJournal().clear();
  world.Tick(0.05);  // at least two physics steps in this frame
  EXPECT_THAT(order, ElementsAre("first", "second"));
  EXPECT_THAT(journalAtCall, ElementsAre("a:Disable", "a:Destroyed", "b:Create", "b:Enable", "b:Start"));
  EXPECT_GE(Journaled("b:Fixed"), 2);
}

// Covers both ways to outlive a replacing load: MarkPersistent from code and the SurviveSceneLoads
// component in content. The child "Part" has no such component and stays because its parent does.
TEST_F(SceneManagerTest, PersistentObjectsSurviveReplacingLoads) {
  // Replaces the scene A of SetUp, so it has to come before LoadNow.
  Scene(
      "A",
      R"([{"name": "Survivor", "components": [{"type": "SurviveSceneLoads"}, {"type": "Marker", "settings": {"label": "survivor"}}],
                  "children": [{"name": "Part"}]},
                 {"name": "OldPlayer"}])");
  LoadNow("A");
  Ref<GameObject> marked(&Persistent("Session"));
  Ref<GameObject> survivor(world.FindByName("Survivor"));
  ASSERT_TRUE(survivor);
  // The object already belongs to the persistent scene right after the load, before any
  // replacement is asked for.
  EXPECT_TRUE(survivor->scene()->persistent());
  scenes->LoadScene("B");
  Frames(2);
  EXPECT_TRUE(marked);
  EXPECT_TRUE(survivor);
  EXPECT_NE(world.FindByName("Part"), nullptr);
  EXPECT_EQ(Journaled("survivor:Destroyed"), 0);
  // Exactly one start shows that the object is carried over as it is, neither created again nor
  // started again.
  EXPECT_EQ(Journaled("survivor:Start"), 1);
  EXPECT_EQ(world.FindByName("OldPlayer"), nullptr);
  // The persistent scene is not part of this count; only B is.
  EXPECT_EQ(scenes->sceneCount(), 1);
}

TEST_F(SceneManagerTest, ARoutineCanWaitForALoad) {
  LoadNow("A");
  Awaiter& awaiter = Persistent("Waiter").AddComponent<Awaiter>();
  awaiter.operation = scenes->LoadSceneAsync(1);
  // Read before any frame runs. B is built in frame requested + 1 and let in during requested + 2,
  // and the routine resumes in that same frame, with B already active.
  const std::int64_t requested = world.time().frameCount;
  awaiter.StartRoutine(awaiter.Wait());
  Frames(4);
  EXPECT_EQ(awaiter.resumedFrame, requested + 2);
  EXPECT_EQ(awaiter.sceneAtResume, 1);
}

// Both calls return an operation that is already done and failed, without a frame in between, and
// nothing is left in the queue.
TEST_F(SceneManagerTest, AnUnknownSceneFailsAtTheCall) {
  LoadNow("A");
  LogCapture log;
  auto byName = scenes->LoadSceneAsync("Nope");
  auto byIndex = scenes->LoadScene(99);
  EXPECT_TRUE(byName->done() && byName->failed());
  EXPECT_TRUE(byIndex->done() && byIndex->failed());
  EXPECT_TRUE(log.Contains("no scene 'Nope' in build.json"));
  EXPECT_TRUE(log.Contains("no scene has build index 99 in build.json"));
  EXPECT_EQ(scenes->pendingCount(), 0);
}

// The scene exists, so the call itself succeeds and the failure shows only when the load runs.
// "max" is a float in Health, so the text "lots" is refused, and the path in the message leads
// from the file's root to that setting. The same problem goes to the operation and to the log.
TEST_F(SceneManagerTest, ALoadWithContentProblemsFailsAndChangesNothing) {
  Scene("B", R"([{"name": "NewPlayer", "components": [{"type": "Health", "settings": {"max": "lots"}}]}])");
  LoadNow("A");
  LogCapture log;
  auto operation = scenes->LoadSceneAsync("B");
  Frames(3);
  EXPECT_TRUE(operation->failed());
  EXPECT_TRUE(operation->errors().Contains("scenes/B.json: /objects/0/components/0/settings/max: expected a number"));
  EXPECT_TRUE(log.Contains("scenes/B.json: /objects/0/components/0/settings/max"));
  EXPECT_NE(world.FindByName("OldPlayer"), nullptr);
  EXPECT_THAT(notifications, ElementsAre("0:single"));
}

TEST_F(SceneManagerTest, ALoadAskedForWhileASceneIsLetInRunsTheNextFrame) {
  LoadNow("A");
  engine::Connection listening3 = scenes->levelLoaded.Connect([&](const engine::Scene& scene, LoadSceneMode) {
    // The test for index 1 keeps the listener from asking again when C arrives. C must wait for
    // the next frame, so B is still the active scene at the end of the frame that brought it in.
    if (scene.buildIndex() == 1) scenes->LoadScene("C");
  });
  scenes->LoadScene("B");
  Frames(1);
  EXPECT_EQ(scenes->activeSceneBuildIndex(), 1);
  Frames(1);
  EXPECT_EQ(scenes->activeSceneBuildIndex(), 2);
  EXPECT_THAT(notifications, ElementsAre("0:single", "1:single", "2:single"));
}

TEST_F(SceneManagerTest, ADestructionQueuedByAHookOfTheOldSceneIsSafe) {
  // The setting "buddy" refers to the first object by its "id". Both objects belong to A, so the
  // replacement removes the buddy as well as the component that asks for its destruction.
  Scene("A", R"([{"name": "Buddy", "id": "buddy"},
                 {"name": "Saboteur", "components": [{"type": "Saboteur", "settings": {"buddy": "buddy"}}]}])");
  LoadNow("A");
  scenes->LoadScene("B");
  Frames(2);  // the queued destruction of a buddy already gone must be skipped
  EXPECT_EQ(world.FindByName("Buddy"), nullptr);
  EXPECT_EQ(scenes->activeSceneBuildIndex(), 1);
}

}  // namespace
}  // namespace engine::testing
