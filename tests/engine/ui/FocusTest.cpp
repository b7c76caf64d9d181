// Focus: event routers (the most recently enabled active one is current, handing over when it
// goes), keyboard and gamepad navigation between widgets, submit, focus from code and the
// selected notification.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::testing {
namespace {

// Checks which widget has the focus after routers are switched, keys or the stick are used, or
// code selects a widget. Input goes to the router that is current, which moves or submits its own
// selection; the widgets then show the result through their state, tint and events. The fixture
// supplies one canvas for the widgets, and each test makes its routers itself, since the order in
// which they are enabled decides which is current. Router switches are checked straight after the
// call, while input and a router's first selection take effect in a frame.
class SelectProbe : public Component {
 public:
  int selections = 0;
  void OnSelected() override { ++selections; }
};

class FocusTest : public UiTest {
 protected:
  FocusTest() { canvas = &MakeCanvas("canvas"); }
  // The Button is added to the object that already carries the image, so both share one rectangle.
  // Positions are offsets from the middle of the canvas.
  Button& MakeButton(const std::string& name, Vec2 position, Vec2 size = Vec2(80.0f, 40.0f)) {
    return MakeImage(name, canvas->gameObject(), position, size).gameObject().AddComponent<Button>();
  }
  // One frame with the stick held at `axis`.
  void Stick(Vec2 axis) {
    // A fresh input holds nothing but the stick, so no key or button from an earlier step carries
    // over.
    UiInput input;
    input.navigationAxis = axis;
    ui.SetInput(input);
    Frames();
  }
  // Returns a name so that a failed comparison says which widget had the focus; "none" stands for
  // no selection.
  std::string Focused() const {
    Selectable* s = ui.selected();
    return s ? s->gameObject().name() : "none";
  }
  Canvas* canvas = nullptr;
};

TEST_F(FocusTest, TheMostRecentlyEnabledActiveRouterIsCurrentAndHandsOverWhenItGoes) {
  EventRouter& level = MakeRouter("EventSystem");
  EXPECT_EQ(ui.currentRouter(), &level);
  EventRouter& roundEnd = MakeRouter("RoundEndRouter");
  EXPECT_EQ(ui.currentRouter(), &roundEnd);
  EXPECT_TRUE(roundEnd.isCurrent());

  GameObject& pauseObject = world.CreateObject("PauseRouter");
  // The object is made inactive before the router is added, so the router cannot count as enabled
  // even for a moment.
  pauseObject.SetActive(false);
  EventRouter& pause = pauseObject.AddComponent<EventRouter>();
  EXPECT_EQ(ui.currentRouter(), &roundEnd);  // an inactive router never counts
  pauseObject.SetActive(true);
  EXPECT_EQ(ui.currentRouter(), &pause);

  pauseObject.SetActive(false);
  EXPECT_EQ(ui.currentRouter(), &roundEnd);
  // Disabling the component hands over just as deactivating its object does.
  roundEnd.SetEnabled(false);
  EXPECT_EQ(ui.currentRouter(), &level);
  level.gameObject().SetActive(false);
  EXPECT_EQ(ui.currentRouter(), nullptr);
  // The level router is still inactive here, so the one that comes back is current with no rival.
  roundEnd.SetEnabled(true);
  EXPECT_EQ(ui.currentRouter(), &roundEnd);
  level.gameObject().SetActive(true);  // re-enabling makes it the most recent again
  EXPECT_EQ(ui.currentRouter(), &level);
}

TEST_F(FocusTest, EachRouterKeepsItsOwnFocusAndFocusesItsFirstWidgetWhenItStarts) {
  Button& play = MakeButton("play", Vec2(0.0f, 100.0f));
  Button& resume = MakeButton("resume", Vec2(0.0f, -100.0f));
  EventRouter& level = MakeRouter("EventSystem");
  // The first widget is only noted here; it gets the focus in the frame below, when the router
  // starts.
  level.SetFirstSelected(&play);
  Frames();  // start pass
  EXPECT_EQ(Focused(), "play");

  GameObject& pauseObject = world.CreateObject("PauseRouter");
  EventRouter& pause = pauseObject.AddComponent<EventRouter>();
  pause.SetFirstSelected(&resume);
  Frames();
  EXPECT_EQ(Focused(), "resume");
  // The level router still remembers this button, but a widget shows as selected only while its
  // router is the current one.
  EXPECT_EQ(play.state(), SelectionState::Normal);  // its router is not current
  EXPECT_EQ(play.targetGraphic()->tint(), play.normalColor());
  EXPECT_EQ(resume.state(), SelectionState::Selected);

  pauseObject.SetActive(false);
  // No frame runs between the switch and these checks, so focus and tints have to change within
  // SetActive itself.
  EXPECT_EQ(Focused(), "play");
  EXPECT_EQ(play.targetGraphic()->tint(), play.selectedColor());
  EXPECT_EQ(resume.targetGraphic()->tint(), resume.normalColor());
  // Both routers still hold their own selection, which is what lets the focus return without being
  // set again.
  EXPECT_EQ(level.selected(), &play);
  EXPECT_EQ(pause.selected(), &resume);
}

TEST_F(FocusTest, ArrowKeysMoveFocusToTheNearestWidgetThatWayAndSkipDisabledOnes) {
  //   a  b  c
  //   d     e
  Button& a = MakeButton("a", Vec2(-200.0f, 100.0f));
  MakeButton("b", Vec2(0.0f, 100.0f));
  Button& c = MakeButton("c", Vec2(200.0f, 100.0f));
  MakeButton("d", Vec2(-200.0f, -100.0f));
  MakeButton("e", Vec2(200.0f, -100.0f));
  EventRouter& router = MakeRouter();
  router.SetSelected(&a);
  // Distance between centres is not the whole rule. From d, b is about 283 away on a diagonal and
  // e is 400 away straight to the right, yet Right goes to e. The same holds for Left from e,
  // which passes over b and reaches d.
  const std::pair<NavDirection, const char*> steps[] = {
      {NavDirection::Right, "b"}, {NavDirection::Right, "c"}, {NavDirection::Right, "c"},  // nothing beyond
      {NavDirection::Down, "e"},  {NavDirection::Left, "d"},  {NavDirection::Up, "a"},
      {NavDirection::Down, "d"},  {NavDirection::Right, "e"}, {NavDirection::Up, "c"},
  };
  for (const auto& [direction, expected] : steps) {
    Navigate(direction);
    EXPECT_EQ(Focused(), expected);
  }
  c.SetInteractable(false);
  // The steps above ended on c, so the walk starts again from a. With c out, e is taken from b
  // although it lies at 45 degrees, so a diagonal widget is still a candidate.
  router.SetSelected(&a);
  Navigate(NavDirection::Right);
  EXPECT_EQ(Focused(), "b");
  Navigate(NavDirection::Right);
  EXPECT_EQ(Focused(), "e");  // c cannot take focus; e is the only widget further right
}

TEST_F(FocusTest, AHeldStickStepsOnceThenRepeatsAfterTheDelayEvenWhilePaused) {
  std::vector<Button*> row;
  for (int i = 0; i < 12; ++i)
    row.push_back(&MakeButton("b" + std::to_string(i), Vec2(-330.0f + 60.0f * i, 0.0f), Vec2(50.0f)));
  EventRouter& router = MakeRouter();
  router.SetSelected(row[0]);
  // The first repeat comes after 0.5 seconds and later ones at 10 a second.
  router.SetRepeat(0.5f, 10.0f);
  world.time().timeScale = 0.0f;  // navigation runs on real time
  auto index = [&] {
    for (std::size_t i = 0; i < row.size(); ++i)
      if (ui.selected() == row[i]) return static_cast<int>(i);
    // A selection outside the row, or none, gives -1 and so fails each comparison below.
    return -1;
  };
  Stick(Vec2(0.9f, 0.1f));
  EXPECT_EQ(index(), 1);                                 // at once
  for (int f = 0; f < 28; ++f) Stick(Vec2(0.9f, 0.1f));  // held 28 frames past the first: 0.467 s
  EXPECT_EQ(index(), 1);
  for (int f = 0; f < 2; ++f) Stick(Vec2(0.9f, 0.1f));  // past 0.5 s
  EXPECT_EQ(index(), 2);
  // Thirteen frames of 1/60 second hold two more repeats, 0.1 and 0.2 seconds after the first one,
  // which takes the index from 2 to 4.
  for (int f = 0; f < 13; ++f) Stick(Vec2(0.9f, 0.1f));  // 0.217 s more at 10 steps/s
  EXPECT_EQ(index(), 4);
  // Letting go ends the hold, so the next push counts as new and steps at once instead of waiting
  // for a repeat.
  Stick(Vec2(0.2f, 0.0f));  // released (under half deflection)
  Stick(Vec2(0.9f, 0.0f));
  EXPECT_EQ(index(), 5);
  Stick(Vec2(-0.9f, 0.0f));  // a new direction steps at once
  EXPECT_EQ(index(), 4);
}

TEST_F(FocusTest, SubmitPressesTheFocusedWidgetOnlyWhileItIsInteractable) {
  Button& buy = MakeButton("buy", Vec2(0.0f, 100.0f));
  Toggle& music =
      MakeImage("music", canvas->gameObject(), Vec2(0.0f, -100.0f), Vec2(40.0f)).gameObject().AddComponent<Toggle>();
  EventRouter& router = MakeRouter();
  int buys = 0;
  engine::Connection listening = buy.onClick().Connect([&] { ++buys; });
  router.SetSelected(&buy);
  Submit();
  EXPECT_EQ(buys, 1);
  buy.SetInteractable(false);
  EXPECT_EQ(buy.state(), SelectionState::Disabled);
  // The button still holds the router's selection, so this shows that submit looks at whether the
  // widget is interactable and not just at the focus.
  Submit();
  EXPECT_EQ(buys, 1);
  router.SetSelected(&music);
  // A new toggle starts on, so one submit has to turn it off.
  EXPECT_TRUE(music.isOn());
  Submit();
  EXPECT_FALSE(music.isOn());
}

TEST_F(FocusTest, FocusFromCodeNotifiesTheWidgetsObjectOncePerChange) {
  Button& first = MakeButton("first", Vec2(0.0f, 100.0f));
  Button& second = MakeButton("second", Vec2(0.0f, -100.0f));
  SelectProbe& firstProbe = first.gameObject().AddComponent<SelectProbe>();
  SelectProbe& secondProbe = second.gameObject().AddComponent<SelectProbe>();
  // Two probes share the object, so the disabled one shows that the notification passes over
  // disabled components.
  SelectProbe& disabledProbe = second.gameObject().AddComponent<SelectProbe>();
  disabledProbe.SetEnabled(false);
  MakeRouter();
  // Selecting from code needs a current router to hold the focus, which is why the router is made
  // first.
  first.Select();
  EXPECT_EQ(firstProbe.selections, 1);
  EXPECT_TRUE(first.isSelected());
  first.Select();
  EXPECT_EQ(firstProbe.selections, 1);  // already focused
  // Focus moved by a key must notify in the same way as focus set from code.
  Navigate(NavDirection::Down);
  EXPECT_EQ(secondProbe.selections, 1);
  EXPECT_EQ(disabledProbe.selections, 0);
  EXPECT_FALSE(first.isSelected());
  EXPECT_EQ(first.state(), SelectionState::Normal);
}

TEST_F(FocusTest, ExplicitNeighboursOverrideTheLayoutAndNoneIsNeverChosen) {
  Button& a = MakeButton("a", Vec2(-100.0f, 0.0f));
  Button& b = MakeButton("b", Vec2(0.0f, 0.0f));
  Button& c = MakeButton("c", Vec2(100.0f, 0.0f));
  EventRouter& router = MakeRouter();
  a.SetNavigation(NavigationMode::Explicit);
  // The last argument is the neighbour to the right; the other directions have none. By layout b
  // would be next, as it stands between a and c.
  a.SetExplicitNeighbours(nullptr, nullptr, nullptr, &c);
  router.SetSelected(&a);
  Navigate(NavDirection::Right);
  EXPECT_EQ(Focused(), "c");
  b.SetNavigation(NavigationMode::None);
  // The focus is on c, which still goes by layout, so b would be the nearest to its left if it
  // could be chosen.
  Navigate(NavDirection::Left);
  EXPECT_EQ(Focused(), "a");  // b is skipped
  Navigate(NavDirection::Up);
  EXPECT_EQ(Focused(), "a");  // no explicit neighbour up
  (void)b;
}

TEST_F(FocusTest, AFocusedSliderTakesStepsAlongItsAxisAndPassesTheOthersOn) {
  Slider& volume = MakeImage("volume", canvas->gameObject(), Vec2(0.0f, 0.0f), Vec2(200.0f, 20.0f))
                       .gameObject()
                       .AddComponent<Slider>();
  MakeButton("back", Vec2(0.0f, -100.0f));
  volume.SetRange(0.0f, 100.0f);
  // With whole numbers a step is 1, so two steps right and one left take 50 to 52 and then 51.
  volume.SetWholeNumbers(true);
  volume.SetValue(50.0f);
  EventRouter& router = MakeRouter();
  router.SetSelected(&volume);
  Navigate(NavDirection::Right);
  Navigate(NavDirection::Right);
  EXPECT_EQ(volume.value(), 52.0f);
  Navigate(NavDirection::Left);
  EXPECT_EQ(volume.value(), 51.0f);
  // Down lies across the slider's axis, so it moves the focus instead of the value.
  Navigate(NavDirection::Down);
  EXPECT_EQ(Focused(), "back");
}

}  // namespace
}  // namespace engine::testing
