/*
 * Shows one random gameplay tip when the component starts. The constructor fills a built-in list,
 * content may replace it through the registered field, and the start step draws an index from a
 * private random stream and writes the text. The tip then stays as it is, since nothing here runs
 * per frame.
 */
#include "game/ui/Tips.h"

#include <chrono>
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

// These are the defaults a new instance begins with. Entries carry no "Tip: " prefix, because it
// is added on display, and the list can grow or shrink freely, because its size is read at the
// draw.
Tips::Tips()
    : gameTips{
          "You can still look around while shooting",
          "You're outnumbered. Pick your time and angle of attack wisely",
          "Energy (purple) weapons can penetrate shields",
          "Watch your ammo count!",
          "Knowing when to back off and where to back off to is very important",
          "All weapons have an intended range. Position yourself accordingly",
          "The LMGs spread reduces with sustained fire, making it effective for crowds at any range",
          "The SMG is best up close, but with good spread control it can eliminate targets at range",
          "The Assault rifle needs to be reloaded often",
          "The DMR is good a picking off targets at range, but its fire rate is a little low for close range firefights",
          "Don't waste your Raygun shots",
          "Did you know that the Shotgun can't hit things from far away?",
          "Energy weapons don't need reloading, but have limited ammo",
          "You can look around before the shootout starts. Look for weapons and health",
          "The starting pistol can only serve you for so long, find something else",
          "You can carry 2 weapons at once",
          "No camping! Unless you like grenades",
          "DO NOT let the enemy surround you. Move!",
          "Stay stocked up on health packs, you never know when you'll get outplayed",
          "Getting shot will cancel your heal. Take cover first",
          "Healing will slow your movement. Make sure its safe",
          "You can cancel a heal yourself by pressing the shoot button",
          "Incase you didn't complete the tutorial, you can heal by pressing the health icon in the top left (on default controls)",
          "Hold the center of the screen to switch weapons",
          "Don't like the default touch controls? You can edit them in the main menu",
          "The extended mag perk is pretty awesome",
          "Stash is usually better than Multiplier, but Multiplier lets you buy other perks",
          "Next time you die...just know that it wasn't personal...but I did enjoy it",
          "Hey, I really appreciate that you're playing this game. If you're enjoying it consider leaving a review. It helps a lot",
          "There's a metaphor for the meaning of life somewhere in this game...probably",
          "The Swift Healthpacks perk lets you move at normal speed while healing. Very useful when you're struggling to find cover",
          "Extra ammo isn't that special, but we all need a little less stress in our lives",
          "If the enemy occupies too much of the map, then it's gonna get difficult",
          "I don't know who needs to here this...But how long have you been on this bus...Or train",
          "This game supports gamepads (should work automatically)",
          "For your convenience, all weapons are fully automatic",
          "Checkout the achievements. Once your done with them...Checkout the leaderboards",
          "This game takes practice, you're probably going to die... a lot",
          "Enemies will constantly try to flank you. Keep an eye on that radar",
          "Stash will save your cash till next round... If you can survive the next round",
          "You can tweak the graphics in the Settings menu",
          "You can enable HD in the Settings menu",
      } {}

namespace {

// Tips draw from a stream of their own: the loading overlay shows one before every level, and a
// draw from the game's stream would change what a seeded run plays.
engine::Random& TipRandom() {
  // Created and seeded on the first call, then kept for the rest of the program, so later tips
  // continue the same sequence instead of seeding again. The clock's tick count as seed makes the
  // order differ between runs.
  static engine::Random random(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return random;
}

}  // namespace

void Tips::OnStart() {
  // The list can be empty when content overrides it, and there would be no valid index to draw;
  // the text then keeps what it had.
  if (!tipText || gameTips.empty()) return;
  // The size is passed as a bound that must itself not be drawn: the 42 built-in tips have indices
  // 0 to 41. Draws do not remember earlier ones, so the same tip can come up twice in a row.
  const int pick = TipRandom().Range(0, static_cast<int>(gameTips.size()));
  // With the built-in list, a pick of 3 shows "Tip: Watch your ammo count!".
  tipText->SetText("Tip: " + gameTips[static_cast<std::size_t>(pick)]);
}

// Both fields are open to content, which is why the start step checks the text and the list before
// using them.
void Tips::Register(engine::TypeRegistry& registry) {
  registry.Component<Tips>("Tips").Field("tipText", &Tips::tipText).Field("gameTips", &Tips::gameTips);
}
