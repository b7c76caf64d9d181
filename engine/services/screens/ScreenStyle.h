#pragma once
// The look shared by the service screens: colours, text sizes and the layout's reference
// resolution. Sizes are canvas units of a canvas scaled from kReferenceResolution, matched
// halfway between width and height: a 1280 x 720 screen draws 1.16 pixels per unit, a
// landscape phone of 844 x 390 about 0.7, so text and buttons stay big enough to read and hit.
// Text colours keep a contrast ratio of at least 4.5 to the panels they sit on.
#include "engine/core/MathUtil.h"
#include "engine/core/Settings.h"

namespace engine::screen_style {

inline constexpr Vec2 kReferenceResolution{1100.0f, 620.0f};
inline constexpr float kMatchWidthOrHeight = 0.5f;  // between width and height, for any aspect
inline constexpr float kScreenMargin = 20.0f;       // kept free round a panel on small screens

// Canvas sorting orders: above the game's own menus, the advert above everything.
inline constexpr int kListOrder = 30000;
inline constexpr int kReviewOrder = 31000;
inline constexpr int kAdvertOrder = 32000;

inline constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.72f};  // dims the game below
inline constexpr Color kPanel{0.09f, 0.105f, 0.16f, 1.0f};
inline constexpr Color kHeader{0.13f, 0.16f, 0.25f, 1.0f};
inline constexpr Color kList{0.065f, 0.075f, 0.115f, 1.0f};  // under a list's rows
inline constexpr Color kRowEven{0.15f, 0.18f, 0.27f, 1.0f};
inline constexpr Color kRowOdd{0.12f, 0.145f, 0.22f, 1.0f};
inline constexpr Color kButton{0.22f, 0.29f, 0.47f, 1.0f};
inline constexpr Color kButtonStrong{0.16f, 0.46f, 0.3f, 1.0f};  // the main action
inline constexpr Color kFocus{1.0f, 0.78f, 0.22f, 1.0f};         // the ring round the focus
inline constexpr Color kText{0.96f, 0.96f, 0.97f, 1.0f};
inline constexpr Color kTextDim{0.7f, 0.74f, 0.82f, 1.0f};
inline constexpr Color kGold{1.0f, 0.8f, 0.25f, 1.0f};
inline constexpr Color kGood{0.45f, 0.88f, 0.5f, 1.0f};
inline constexpr Color kStarOff{0.42f, 0.45f, 0.53f, 1.0f};
inline constexpr Color kTestMark{0.95f, 0.45f, 0.12f, 1.0f};
inline constexpr Color kTestMarkText{0.08f, 0.05f, 0.02f, 1.0f};

inline constexpr float kTitleSize = 40.0f;
inline constexpr float kHeadingSize = 20.0f;
inline constexpr float kRowTitleSize = 26.0f;
inline constexpr float kRowTextSize = 23.0f;
inline constexpr float kButtonTextSize = 26.0f;
inline constexpr float kBodySize = 24.0f;
inline constexpr float kFocusRing = 4.0f;  // width of the focus ring round a widget

}  // namespace engine::screen_style
