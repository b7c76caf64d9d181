#pragma once
// ReviewDialog: the rating dialog of the local store review prompt, drawn from its Dialog
// model: five star buttons (each sets the rating through SetRating), a line saying the rating
// chosen, "Not now" (Dismiss) and "Submit" (Submit; usable once a star is chosen). It opens
// when the model's dialog opens and closes when it closes; back (Escape, gamepad B) is "Not
// now". It sorts over the game's menus and its backdrop takes every pointer press.
#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/services/LocalStoreReview.h"
#include "engine/services/screens/ScreenFrame.h"

namespace engine {

class ReviewDialog {
 public:
  static constexpr int kStars = 5;

  // `gameName` names the game in the question ("Enjoying <game>?"); empty asks in general.
  ReviewDialog(World& world, LocalStoreReview& review, const std::string& gameName);

  // Follows the model: opens, shows the rating, or closes. Once per frame and after anything
  // that may have changed the dialog.
  void Update();
  // The dialog's buttons, as a click on them does. False when the model refused.
  bool Rate(int stars);
  bool Submit();
  bool NotNow();
  bool isOpen() const { return frame_.isOpen(); }

  ScreenFrame& frame() { return frame_; }
  Text& question() const { return *question_; }
  Text& ratingText() const { return *rating_; }
  Button& star(int index) const { return *stars_[static_cast<std::size_t>(index)].button; }
  Text& starGlyph(int index) const { return *stars_[static_cast<std::size_t>(index)].label; }
  Button& submitButton() const { return *submit_.button; }
  Button& notNowButton() const { return *notNow_.button; }

 private:
  void ShowRating(int rating);

  LocalStoreReview& review_;
  ScreenFrame frame_;
  Ref<Text> question_;
  Ref<Text> rating_;
  std::array<BuiltButton, kStars> stars_;
  BuiltButton submit_;
  BuiltButton notNow_;
  int shownRating_ = -1;
  std::vector<Connection> clicks_;  // its buttons' clicks, dropped with the dialog
};

}  // namespace engine
