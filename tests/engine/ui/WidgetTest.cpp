// Widgets: click bindings reaching named methods with constant or widget-value arguments,
// code listeners, interactable and state colours, slider and toggle value-changed rules,
// dragging sliders, scroll views.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/NumberText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::testing {
namespace {

// Drives buttons, sliders, toggles and scroll views by pointer input or direct calls, then checks
// what reached a recording Listener and what the widgets show. Bind makes a binding to that
// listener, MakeWidget puts a widget on a box with an image, and a test attaches the binding
// before it raises the event. Positions are screen pixels with y upwards, so a widget at offset 0,
// 0 is centred on 400, 300. Input handed to `ui` needs a Frames call before its effect is checked.
// ScrollViewTest adds a viewport with five button rows to the same fixture.
class WidgetTest : public UiTest {
 protected:
  WidgetTest() {
    canvas = &MakeCanvas("canvas");
    MakeRouter();
    GameObject& manager = world.CreateObject("SessionManager");
    manager.AddComponent<RectTransform>();  // the object's first component has no methods
    listener = &manager.AddComponent<Listener>();
  }
  // Leaves the constant fields at their defaults; a test that passes a constant sets the field
  // matching `argument`, such as intValue for Int.
  UiBinding Bind(const std::string& method, UiBindingArgument argument = UiBindingArgument::None) {
    UiBinding b;
    b.target.Reset(listener);
    b.method = method;
    b.argument = argument;
    return b;
  }
  template <typename T>
  T& MakeWidget(const std::string& name, Vec2 position, Vec2 size) {
    // The image is added before the widget, so a graphic is already on the object when the widget
    // arrives.
    return MakeImage(name, canvas->gameObject(), position, size).gameObject().template AddComponent<T>();
  }
  Canvas* canvas = nullptr;
  Listener* listener = nullptr;
};

TEST_F(WidgetTest, ClickBindingsCallTheirMethodsWithTheirArgumentsBeforeCodeListeners) {
  Button& play = MakeWidget<Button>("play", Vec2(0.0f), Vec2(100.0f));
  UiBinding none = Bind("Ping");
  UiBinding level = Bind("SetCount", UiBindingArgument::Int);
  level.intValue = 24;
  UiBinding volume = Bind("SetLevel", UiBindingArgument::Float);
  volume.floatValue = 0.5f;
  // No constant is set for this one, so the call passes the field's default, recorded as
  // SetFlag:false.
  UiBinding pause = Bind("SetFlag", UiBindingArgument::Bool);
  UiBinding name = Bind("SetName", UiBindingArgument::String);
  name.stringValue = "arena";
  UiBinding anyComponent = Bind("Ping");
  anyComponent.target.Reset(listener->gameObject().GetComponent<RectTransform>());  // another component of the object
  play.clickBindings() = {none, level, volume, pause, name, anyComponent};
  engine::Connection listening = play.onClick().Connect([&] { listener->calls.push_back("code"); });
  Click(Vec2(400.0f, 300.0f));
  // The calls follow the order of the binding list, with the code listener last although it was
  // connected before the click. The level reads 0.500000 because std::to_string prints six
  // decimals.
  EXPECT_THAT(listener->calls, ::testing::ElementsAre("Ping", "SetCount:24", "SetLevel:0.500000", "SetFlag:false",
                                                      "SetName:arena", "Ping", "code"));
}

TEST_F(WidgetTest, BrokenBindingsLogOneLineEachAndTheRestStillRun) {
  Button& play = MakeWidget<Button>("play", Vec2(0.0f), Vec2(100.0f));
  UiBinding noTarget = Bind("Ping");
  // Clears the target that Bind has set, leaving a binding that names a method but no object to
  // look for it on.
  noTarget.target.Reset();
  UiBinding noMethod = Bind("QuitApp");
  UiBinding wrongArgument = Bind("SetCount", UiBindingArgument::String);
  play.clickBindings() = {noTarget, noMethod, wrongArgument, Bind("Ping")};
  // Problem() finds these faults without calling anything; an empty optional means that the
  // binding can run.
  EXPECT_EQ(noMethod.Problem(), "no component of object 'SessionManager' has a method 'QuitApp'");
  EXPECT_EQ(wrongArgument.Problem(), "'SetCount' takes int, the binding gives string");
  EXPECT_EQ(Bind("SetLevel", UiBindingArgument::Int).Problem(), std::nullopt);  // ints convert to floats
  Quiet quiet;
  LogCapture log;
  // Press runs the bindings without pointer input or a frame. The first three fail, each with its
  // own log line, and the fourth still reaches the listener.
  play.Press();
  EXPECT_THAT(listener->calls, ::testing::ElementsAre("Ping"));
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.Contains("ui binding 'play' onClick[0] to 'Ping': the target component is missing"));
  // The number in brackets is the binding's index in the list, so a log line can be traced to one
  // entry of the widget.
  EXPECT_TRUE(log.Contains("ui binding 'play' onClick[1] to 'QuitApp': no component of object 'SessionManager'"));
  EXPECT_TRUE(log.Contains("'SetCount' on object 'SessionManager' takes int, was given string"));
}

TEST_F(WidgetTest, ANonInteractableButtonIgnoresClicksAndShowsItsDisabledColour) {
  Button& buy = MakeWidget<Button>("buy", Vec2(0.0f), Vec2(100.0f));
  UiImage& graphic = *buy.GetComponent<UiImage>();
  EXPECT_EQ(buy.targetGraphic(), &graphic);  // defaults to the widget's own graphic
  int clicks = 0;
  engine::Connection listening2 = buy.onClick().Connect([&] { ++clicks; });
  buy.SetDisabledColor(Color{0.5f, 0.5f, 0.5f, 0.5f});
  buy.SetInteractable(false);
  EXPECT_EQ(graphic.tint(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  // Neither way in may count while the button is not interactable: not a click through the
  // pointer, nor a direct Press. The click also leaves the pointer over the button, which the
  // highlight check below relies on.
  Click(Vec2(400.0f, 300.0f));
  buy.Press();
  EXPECT_EQ(clicks, 0);
  buy.SetInteractable(true);
  EXPECT_EQ(graphic.tint(), buy.highlightedColor());  // the mouse is still over it
  Click(Vec2(400.0f, 300.0f));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(graphic.tint(), buy.selectedColor());  // a click focuses the button
}

TEST_F(WidgetTest, StateColoursTintTheTargetGraphicWithoutTouchingItsColour) {
  Button& buy = MakeWidget<Button>("buy", Vec2(0.0f), Vec2(100.0f));
  UiImage& icon = MakeImage("icon", canvas->gameObject(), Vec2(200.0f, 0.0f), Vec2(20.0f));
  icon.SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
  // The tint now goes to an image on another object, 200 px to the right, so hovering over the
  // button must recolour something the pointer is not on.
  buy.SetTargetGraphic(&icon);
  buy.SetHighlightedColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
  UiInput hover;
  hover.pointerPresent = true;
  hover.pointerPosition = Vec2(400.0f, 300.0f);
  ui.SetInput(hover);
  Frames();
  EXPECT_EQ(buy.state(), SelectionState::Highlighted);
  EXPECT_EQ(icon.tint(), (Color{0.0f, 1.0f, 0.0f, 1.0f}));
  EXPECT_EQ(icon.color(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  // The drawn colour is the product of colour and tint per channel: red 1 x 0, green 0 x 1, blue 0
  // x 0 and alpha 1 x 1 give opaque black.
  EXPECT_EQ(icon.drawColor(), (Color{0.0f, 0.0f, 0.0f, 1.0f}));
  // Taking the pointer away altogether, rather than moving it aside, must also end the highlight.
  hover.pointerPresent = false;
  ui.SetInput(hover);
  Frames();
  EXPECT_EQ(buy.state(), SelectionState::Normal);
}

TEST_F(WidgetTest, SliderValueChangedFiresOnlyWhenTheValueChanges) {
  Slider& slider = MakeWidget<Slider>("sensitivity", Vec2(0.0f), Vec2(200.0f, 20.0f));
  slider.SetRange(0.0f, 100.0f);
  // WidgetValue passes on the slider's own new value instead of a constant stored in the binding.
  UiBinding changed = Bind("SetLevel", UiBindingArgument::WidgetValue);
  slider.valueChangedBindings() = {changed};
  std::vector<float> heard;
  engine::Connection listening3 = slider.onValueChanged().Connect([&](float v) { heard.push_back(v); });
  slider.SetValue(40.0f);
  slider.SetValue(40.0f);   // unchanged
  slider.SetValue(250.0f);  // clamped to 100
  slider.SetValue(120.0f);  // clamped to 100 again: unchanged
  // Changes the value silently: 10 appears in neither list below, yet value() returns it.
  slider.SetValueWithoutNotify(10.0f);
  EXPECT_THAT(heard, ::testing::ElementsAre(40.0f, 100.0f));
  EXPECT_THAT(listener->calls, ::testing::ElementsAre("SetLevel:40.000000", "SetLevel:100.000000"));
  EXPECT_EQ(slider.value(), 10.0f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.1f);
  slider.SetWholeNumbers(true);
  // With whole numbers on, the value is rounded to the nearest one, so 33.6 is stored as 34 rather
  // than cut to 33.
  slider.SetValue(33.6f);
  EXPECT_EQ(slider.value(), 34.0f);
}

TEST_F(WidgetTest, ASliderBoundToANumberTextShowsItsValueScaledAndRounded) {
  Slider& slider = MakeWidget<Slider>("volume", Vec2(0.0f), Vec2(200.0f, 20.0f));
  GameObject& value = MakeBox("value", canvas->gameObject(), Vec2(0.0f, 40.0f), Vec2(200.0f, 30.0f)).gameObject();
  Text& text = value.AddComponent<Text>();
  NumberText& number = value.AddComponent<NumberText>();
  number.prefix = "Volume ";
  number.suffix = "%";
  number.scale = 100.0f;
  UiBinding show;
  show.target.Reset(&text);  // another component of the object: the call finds NumberText
  show.method = "SetValue";
  show.argument = UiBindingArgument::WidgetValue;
  EXPECT_EQ(show.Problem(), std::nullopt);
  slider.valueChangedBindings() = {show};
  // The slider passes 0.7, which the scale of 100 turns into 70 before the prefix and suffix are
  // put around it.
  slider.SetValue(0.7f);
  EXPECT_EQ(text.text(), "Volume 70%");
  struct Case {
    float value, scale;
    int decimals;
    const char* shown;
  };
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, just as 12.5 gives 12. A small
  // negative that rounds to zero loses its sign, and a request for 9 decimals is held to 6.
  for (const Case& c : {Case{0.125f, 100.0f, 0, "12"}, Case{0.135f, 100.0f, 0, "14"}, Case{2.5f, 1.0f, 0, "2"},
                        Case{3.5f, 1.0f, 0, "4"}, Case{-0.001f, 1.0f, 1, "0.0"}, Case{1.0f / 3.0f, 1.0f, 2, "0.33"},
                        Case{7.0f, 1.0f, 9, "7.000000"}}) {
    number.prefix = number.suffix = "";
    number.scale = c.scale;
    number.decimals = c.decimals;
    EXPECT_EQ(number.Format(c.value), c.shown) << c.value << " x " << c.scale << " to " << c.decimals << " places";
  }
}

TEST_F(WidgetTest, DraggingASliderSetsItsValueAndMovesItsFillAndHandle) {
  Slider& slider = MakeWidget<Slider>("volume", Vec2(0.0f), Vec2(200.0f, 20.0f));  // x 300..500
  RectTransform& fillArea =
      MakeRect("fillArea", slider.gameObject(), Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
  // Fill and handle are both children of the fill area, so their anchors are fractions of its
  // width and the slider can place them by setting anchors alone.
  RectTransform& fill =
      MakeRect("fill", fillArea.gameObject(), Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
  RectTransform& handle =
      MakeRect("handle", fillArea.gameObject(), Vec2(0.0f), Vec2(0.0f), Vec2(0.5f), Vec2(0.0f), Vec2(10.0f, 0.0f));
  slider.SetFillRect(&fill);
  slider.SetHandleRect(&handle);
  UiInput input;
  input.pointerPresent = true;
  // The slider covers x 300 to 500, so 350 is 50 / 200 = 0.25 of the way. Pressing there is enough
  // to set the value, before any drag.
  input.pointerPosition = Vec2(350.0f, 300.0f);
  input.pointerPressed = true;
  ui.SetInput(input);
  Frames();
  EXPECT_NEAR(slider.value(), 0.25f, 1e-5f);
  input.pointerPressed = false;
  input.pointerPosition = Vec2(450.0f, 340.0f);  // dragging off the slider keeps following
  ui.SetInput(input);
  Frames();
  EXPECT_NEAR(slider.value(), 0.75f, 1e-5f);
  ExpectNear(fill.anchorMax(), Vec2(0.75f, 1.0f));
  // The fill's right edge follows the anchor: 300 + 0.75 x 200 = 450. Its height stays that of the
  // slider although the pointer has left it vertically.
  EXPECT_EQ(fill.screenRect(), (UiRect{Vec2(300.0f, 290.0f), Vec2(450.0f, 310.0f)}));
  ExpectNear(handle.screenRect().center(), Vec2(450.0f, 300.0f));
  // Far beyond the right end, so the value must stop at 1 instead of following the pointer to 3.
  input.pointerPosition = Vec2(900.0f, 300.0f);
  input.pointerReleased = true;
  ui.SetInput(input);
  Frames();
  EXPECT_EQ(slider.value(), 1.0f);
}

TEST_F(WidgetTest, ToggleValueChangedPassesTheNewStateAndShowsItOnItsCheckGraphic) {
  Toggle& hd = MakeWidget<Toggle>("HD", Vec2(0.0f), Vec2(40.0f));
  UiImage& check = MakeImage("check", hd.gameObject(), Vec2(0.0f), Vec2(30.0f));
  // The check lies over the toggle's centre, where the click lands, so it is taken out of pointer
  // targeting and the toggle's own image receives the click.
  check.SetRaycastTarget(false);
  hd.SetCheckGraphic(&check);
  hd.valueChangedBindings() = {Bind("SetFlag", UiBindingArgument::WidgetValue)};
  std::vector<bool> heard;
  engine::Connection listening4 = hd.onValueChanged().Connect([&](bool on) { heard.push_back(on); });
  EXPECT_TRUE(hd.isOn());
  EXPECT_EQ(check.fadeAlpha(), 1.0f);
  Click(Vec2(400.0f, 300.0f));
  EXPECT_FALSE(hd.isOn());
  // The check is hidden through its fade alpha, so its colour need not change and it stays in
  // place for the next switch.
  EXPECT_EQ(check.fadeAlpha(), 0.0f);
  hd.SetIsOn(false);  // unchanged: nothing raised
  hd.SetIsOn(true);
  // Switches the state without raising anything, so both lists below end with the earlier change
  // to true.
  hd.SetIsOnWithoutNotify(false);
  EXPECT_THAT(heard, ::testing::ElementsAre(false, true));
  EXPECT_THAT(listener->calls, ::testing::ElementsAre("SetFlag:false", "SetFlag:true"));
}

TEST_F(WidgetTest, ASpawnedScreenKeepsItsBindingsPointingInsideTheCopy) {
  // A template (kept inactive): a panel with a button bound to a listener on the panel itself.
  GameObject& templ = world.CreateObject("shopPanel");
  templ.SetActive(false);
  templ.AddComponent<RectTransform>();
  Listener& own = templ.AddComponent<Listener>();
  GameObject& buy = world.CreateObject("buy", &templ);
  buy.AddComponent<RectTransform>().SetSizeDelta(Vec2(100.0f));
  buy.AddComponent<UiImage>();
  UiBinding b;
  // Points at the listener on the template itself; a plain copy of this reference would make every
  // spawned screen call back into the template.
  b.target.Reset(&own);
  b.method = "SetCount";
  b.argument = UiBindingArgument::Int;
  b.intValue = 3;
  buy.AddComponent<Button>().clickBindings() = {b};

  GameObject* copy = world.Spawn(templ, std::nullopt, &canvas->gameObject());
  ASSERT_TRUE(copy);
  // The template is kept inactive, so the copy is switched on before the click that has to reach
  // its button.
  copy->SetActive(true);
  Button* spawned = copy->GetComponentInChildren<Button>();
  ASSERT_TRUE(spawned);
  ASSERT_EQ(spawned->clickBindings().size(), 1u);
  // The copied binding must refer to the copy's own listener, not to the one it was made with.
  EXPECT_EQ(spawned->clickBindings()[0].target.get(), copy->GetComponent<Listener>());
  Click(Vec2(400.0f, 300.0f));
  EXPECT_THAT(copy->GetComponent<Listener>()->calls, ::testing::ElementsAre("SetCount:3"));
  // A reference still pointing at the template would show up here, as a call recorded on the wrong
  // listener.
  EXPECT_TRUE(own.calls.empty());
}

// Sets up 500 units of content behind a 100 unit viewport, which leaves 400 units to scroll. A
// normalised position p therefore hides (1 - p) x 400 units above the viewport. The rows are 100
// units each, so exactly one row fills the viewport when it is centred.
class ScrollViewTest : public WidgetTest {
 protected:
  ScrollViewTest() {
    // A 200 x 100 viewport in the middle of the screen (y 250..350) over 500 units of content
    // anchored to its top.
    RectTransform& view = MakeBox("scroll", canvas->gameObject(), Vec2(0.0f), Vec2(200.0f, 100.0f));
    view.gameObject().AddComponent<UiImage>();
    scroll = &view.gameObject().AddComponent<ScrollView>();
    // Anchors and pivot are all at the top edge, so a vertical offset of zero puts the content's
    // top at the viewport's top, and a positive offset moves the content up to reveal lower rows.
    content = &MakeRect("content", view.gameObject(), Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f),
                        Vec2(0.0f, 500.0f));
    scroll->SetContent(content);
    for (int i = 0; i < 5; ++i)
      rows[i] = &MakeRect("row" + std::to_string(i), content->gameObject(), Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f),
                          Vec2(0.5f, 1.0f), Vec2(0.0f, -100.0f * i), Vec2(0.0f, 100.0f))
                     .gameObject()
                     .AddComponent<Button>();
    for (Button* row : rows) row->gameObject().AddComponent<UiImage>();
  }
  ScrollView* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* rows[5] = {};
};

TEST_F(ScrollViewTest, TheVerticalNormalisedPositionRunsFromTheBottomToTheTop) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);  // content top at the viewport's top
  EXPECT_NEAR(content->screenRect().max.y, 350.0f, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(content->screenRect().min.y, 250.0f, 1e-3f);
  // Centring on row i of n: 1 - i / n.
  scroll->SetVerticalNormalizedPosition(1.0f - 2.0f / 4.0f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
  // Position 0.5 hides 200 units, which are rows 0 and 1, so row 2 fills y 250 to 350 and its
  // centre is at 300.
  EXPECT_NEAR(rows[2]->GetComponent<RectTransform>()->screenRect().center().y, 300.0f, 1e-3f);
  // Values outside 0 to 1 are clamped, so the content cannot be scrolled past its top.
  scroll->SetVerticalNormalizedPosition(3.0f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
}

TEST_F(ScrollViewTest, DraggingScrollsAndCancelsTheClickWhileATapStillClicks) {
  int clicks = 0;
  engine::Connection listening5 = rows[0]->onClick().Connect([&] { ++clicks; });
  UiInput input;
  input.pointerPresent = true;
  input.pointerPosition = Vec2(400.0f, 320.0f);  // on row 0
  input.pointerPressed = true;
  ui.SetInput(input);
  Frames();
  input.pointerPressed = false;
  input.pointerPosition = Vec2(400.0f, 420.0f);  // drag up 100 px: shows lower rows
  ui.SetInput(input);
  Frames();
  // The content follows the pointer one to one: 100 of the 400 units are now hidden above, hence 1
  // - 100 / 400.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
  // Row 0 has moved up with the content to y 350 to 450, so this release at 420 falls within its
  // rectangle again and still must not count as a click.
  input.pointerReleased = true;
  ui.SetInput(input);
  Frames();
  EXPECT_EQ(clicks, 0);

  UiInput wheel;
  wheel.pointerPresent = true;
  wheel.pointerPosition = Vec2(400.0f, 300.0f);
  wheel.scrollDelta = Vec2(0.0f, 1.0f);  // 30 px towards the top
  ui.SetInput(wheel);
  Frames();
  // The wheel moves back from where the drag ended: 30 / 400 = 0.075 on top of 0.75 gives 0.825.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f + 30.0f / 400.0f, 1e-4f);
  // Brings row 0 back to y 250 to 350, under the point clicked next. That click presses and
  // releases in one place, so it counts.
  scroll->SetVerticalNormalizedPosition(1.0f);
  Click(Vec2(400.0f, 320.0f));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
