/*
 * Tests the local advertising service by recording its listener callbacks as text lines and
 * comparing them in order. Calls such as Initialize() and Show() only queue their callbacks; these
 * arrive when the frame counter advances and the queue is pumped. Tests therefore act, step a
 * frame with Next(), and then take the log. The countdown is separate from frames and moves only
 * through Update().
 */
#include "engine/services/LocalAdvertising.h"

#include "tests/engine/services/Frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Events = std::vector<std::string>;

const char* Name(AdResult result) {
  switch (result) {
    case AdResult::Failed: return "Failed";
    case AdResult::Skipped: return "Skipped";
    case AdResult::Finished: return "Finished";
  }
  // Reached only for a value outside the three named results.
  return "?";
}

// Writes every callback as one line, in order.
struct Recorder : AdvertisingListener {
  // Holds a reference, so the log must outlive the recorder. Each callback copies its string_view
  // into an owned string, so the log never depends on how long the caller's text lives.
  explicit Recorder(Events& log) : events(log) {}
  void OnAdReady(std::string_view p) override { events.push_back("ready " + std::string(p)); }
  void OnAdError(std::string_view m) override { events.push_back("error " + std::string(m)); }
  void OnAdStart(std::string_view p) override { events.push_back("start " + std::string(p)); }
  void OnAdFinish(std::string_view p, AdResult r) override {
    events.push_back("finish " + std::string(p) + " " + Name(r));
  }
  Events& events;
};

class LocalAdvertisingTest : public ::testing::Test {
 protected:
  // Static because it is called while the fixture's members are still being initialised. Two
  // adverts are the fewest that can show rotation.
  static LocalAdvertising::Settings Settings() {
    LocalAdvertising::Settings settings;
    settings.adverts = {{"Facility", "Fight through the facility", "ads/facility"},
                        {"Weapon skins", "Unlock skins with experience", "ads/skins"}};
    settings.countdownSeconds = 5.0;
    return settings;
  }
  // A service initialised and loaded, with the events so far cleared.
  void StartReady() {
    ads.Initialize("game-1", false);
    frames.Next();
    events.clear();
  }
  // Takes and clears the events.
  Events Take() { return std::exchange(events, {}); }

  // The order matters: the recorder refers to events and the service to the queue in frames. The
  // service is declared last and so destroyed first.
  testing::Frames frames;
  Events events;
  Recorder recorder{events};
  LocalAdvertising ads{Settings(), frames.queue};

  void SetUp() override { ads.AddListener(&recorder); }
};

TEST_F(LocalAdvertisingTest, initialising_makes_both_placements_ready_in_a_later_frame) {
  // If the listener were stored twice, each line in the log below would appear twice.
  ads.AddListener(&recorder);  // a second add is ignored
  ads.Initialize("game-1", true);
  // The frame number has not moved, so this pump must deliver nothing. Callbacks never arrive in
  // the frame that asked for them.
  frames.queue.Pump();
  EXPECT_FALSE(ads.IsInitialized());
  EXPECT_FALSE(ads.IsReady());
  EXPECT_TRUE(events.empty());
  frames.Next();
  EXPECT_TRUE(ads.IsInitialized());
  EXPECT_TRUE(ads.IsReady());
  EXPECT_TRUE(ads.IsReady("rewardedVideo"));
  EXPECT_FALSE(ads.IsReady("banner"));
  EXPECT_EQ(Take(), (Events{"ready default", "ready rewardedVideo"}));
  ads.Initialize("game-2", false);  // later calls do nothing
  frames.Next();
  EXPECT_TRUE(events.empty());
}

TEST_F(LocalAdvertisingTest, a_rewarded_advert_finishes_when_its_countdown_ends) {
  StartReady();
  ads.Show("rewardedVideo");
  // Show() claims the service at once, but the panel opens with the start callback in the next
  // frame.
  EXPECT_FALSE(ads.panel().open);
  EXPECT_FALSE(ads.IsReady("rewardedVideo"));
  EXPECT_FALSE(ads.IsReady());  // nothing else shows while an advert runs
  frames.Next();
  EXPECT_EQ(Take(), (Events{"start rewardedVideo"}));
  ASSERT_TRUE(ads.panel().open);
  EXPECT_EQ(ads.panel().placement, "rewardedVideo");
  ASSERT_NE(ads.panel().advert, nullptr);
  EXPECT_EQ(ads.panel().advert->headline, "Facility");
  EXPECT_DOUBLE_EQ(ads.panel().secondsLeft, 5.0);

  ads.Update(3.0);
  // Stepping a frame does not touch the countdown: 5 - 3 leaves 2 seconds before and after it.
  frames.Next();
  EXPECT_DOUBLE_EQ(ads.panel().secondsLeft, 2.0);
  // The countdown reaches 0 and the panel closes immediately, while the finish and the renewed
  // ready wait for the next frame.
  ads.Update(2.0);
  EXPECT_FALSE(ads.panel().open);
  EXPECT_TRUE(events.empty());
  frames.Next();
  EXPECT_EQ(Take(), (Events{"finish rewardedVideo Finished", "ready rewardedVideo"}));
  EXPECT_TRUE(ads.IsReady("rewardedVideo"));
}

TEST_F(LocalAdvertisingTest, the_skip_button_ends_an_advert_as_skipped_and_adverts_rotate) {
  StartReady();
  // With no advert open there is nothing to skip, and no event is queued.
  EXPECT_FALSE(ads.Skip());
  ads.Show();
  frames.Next();
  EXPECT_TRUE(ads.Skip());
  frames.Next();
  EXPECT_EQ(Take(), (Events{"start default", "finish default Skipped", "ready default"}));
  ads.Show();
  frames.Next();
  ASSERT_NE(ads.panel().advert, nullptr);
  // The first Show() used "Facility", so the second takes the next advert in the list even though
  // the first was skipped.
  EXPECT_EQ(ads.panel().advert->headline, "Weapon skins");
}

TEST_F(LocalAdvertisingTest, failures_report_an_error_then_a_failed_finish) {
  struct Case {
    const char* what;
    std::function<void(LocalAdvertising&)> arrange;  // before initialising
    bool initialised;
    Events expected;  // after initialising and one Show() of the default placement
  };
  // A refused Show() gives an error and then a Failed finish, so a game waiting for the finish is
  // always answered. With no fill, initialising succeeds but no placement becomes ready; when
  // showing fails, the placement is ready again afterwards.
  const Case cases[] = {
      {"initialisation fails",
       [](LocalAdvertising& a) { a.SetFailInitialize(true); },
       false,
       {"error advertising: initialisation failed (failure setting)",
        "error advertising: placement \"default\" is not ready", "finish default Failed"}},
      {"no advert to fill the placements",
       [](LocalAdvertising& a) { a.SetNoFill(true); },
       true,
       {"error advertising: placement \"default\" is not ready", "finish default Failed"}},
      {"showing fails",
       [](LocalAdvertising& a) { a.SetFailShow(true); },
       true,
       {"ready default", "ready rewardedVideo",
        "error advertising: placement \"default\" failed to show (failure setting)", "finish default Failed",
        "ready default"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own frames, log and service, so a failure setting cannot carry over to
    // the next.
    testing::Frames localFrames;
    Events log;
    Recorder listener(log);
    LocalAdvertising local(Settings(), localFrames.queue);
    local.AddListener(&listener);
    c.arrange(local);
    local.Initialize("game-1", false);
    localFrames.Next();
    EXPECT_EQ(local.IsInitialized(), c.initialised);
    local.Show();
    EXPECT_FALSE(local.panel().open);
    localFrames.Next(2);
    EXPECT_EQ(log, c.expected);
    EXPECT_FALSE(local.panel().open);
  }
}

TEST_F(LocalAdvertisingTest, an_empty_game_id_or_a_second_show_is_an_error) {
  ads.Initialize("", false);
  frames.Next();
  EXPECT_FALSE(ads.IsInitialized());
  EXPECT_EQ(Take(), (Events{"error advertising: cannot initialise without a game identifier"}));

  // The refused empty identifier does not use up initialisation: a later call with a valid one
  // still works.
  StartReady();
  ads.Show("rewardedVideo");
  // The first advert has not even started yet, but the service already counts as busy. The second
  // request fails without disturbing the first, whose start is still delivered.
  ads.Show();
  frames.Next();
  EXPECT_EQ(Take(), (Events{"start rewardedVideo", "error advertising: an advert is already showing",
                            "finish default Failed"}));
}

TEST_F(LocalAdvertisingTest, a_listener_removed_inside_a_callback_hears_nothing_more) {
  Events other;
  struct Leaver : Recorder {
    Leaver(Events& e, LocalAdvertising& a) : Recorder(e), ads(a) {}
    void OnAdReady(std::string_view p) override {
      Recorder::OnAdReady(p);
      // Removes itself while the service is going through its listeners. The second ready must no
      // longer reach it, and the recorder must still receive both.
      ads.RemoveListener(this);
    }
    LocalAdvertising& ads;
  } leaver(other, ads);
  ads.AddListener(&leaver);
  ads.Initialize("game-1", false);
  frames.Next();
  EXPECT_EQ(other, (Events{"ready default"}));
  EXPECT_EQ(Take(), (Events{"ready default", "ready rewardedVideo"}));
}

}  // namespace
}  // namespace engine
