#include "engine/services/screens/ServiceScreens.h"

#include "engine/ui/UiSystem.h"

namespace engine {

ServiceScreens::ServiceScreens(UiSystem& ui, ServiceHub& hub, Settings settings)
    : world_(ui.world()),
      hub_(hub),
      leaderboards_(std::make_unique<LeaderboardsScreen>(world_, hub.games())),
      achievements_(std::make_unique<AchievementsScreen>(world_, hub.games())),
      review_(std::make_unique<ReviewDialog>(world_, hub.review(), settings.gameName)),
      advert_(
          std::make_unique<AdvertPanel>(world_, hub.ads(), settings.gameName.empty() ? "Advert" : settings.gameName)) {
  hub_.games().SetScreenPresenter([this](LocalGameServices::Screen screen) { Show(screen); });
  // Made after the hub and the UI, so these run after theirs in each phase.
  eventsHook_ = world_.AddPhaseHook(FramePhase::PlatformEvents, [this] { Follow(); });
  inputHook_ = world_.AddPhaseHook(FramePhase::FrameInput, [this] { OnFrameInput(); });
}

ServiceScreens::~ServiceScreens() {
  hub_.games().SetScreenPresenter({});
  world_.RemovePhaseHook(eventsHook_);
  world_.RemovePhaseHook(inputHook_);
}

void ServiceScreens::Show(LocalGameServices::Screen screen) {
  if (screen == LocalGameServices::Screen::Leaderboards) {
    achievements_->Close();
    leaderboards_->Open();
  } else {
    leaderboards_->Close();
    achievements_->Open();
  }
  Follow();
}

bool ServiceScreens::anyOpen() const {
  return leaderboards_->isOpen() || achievements_->isOpen() || review_->isOpen() || advert_->isOpen();
}

bool ServiceScreens::Back() {
  if (advert_->isOpen()) return advert_->Skip();
  if (review_->isOpen()) return review_->NotNow();
  if (leaderboards_->isOpen()) {
    leaderboards_->Close();
    return true;
  }
  if (achievements_->isOpen()) {
    achievements_->Close();
    return true;
  }
  return false;
}

void ServiceScreens::Follow() {
  advert_->Update();
  review_->Update();
  leaderboards_->Update();
  achievements_->Update();
  // The topmost open screen keeps the focus: when a lower one opened after it (its router then
  // became current), the top one's router is made current again.
  ScreenFrame* top = advert_->isOpen()         ? &advert_->frame()
                     : review_->isOpen()       ? &review_->frame()
                     : leaderboards_->isOpen() ? &leaderboards_->list().frame()
                     : achievements_->isOpen() ? &achievements_->list().frame()
                                               : nullptr;
  if (top && !top->router().isCurrent()) top->RaiseRouter();
}

void ServiceScreens::OnFrameInput() {
  // Read every frame, so a press made while nothing is open is not taken for a later one.
  if (back_.Pressed() && anyOpen()) Back();
  Follow();
}

}  // namespace engine
