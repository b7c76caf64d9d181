/*
 * Turns cash gain events into a pop-up that starts over with every gain. The running sum and the
 * end of its time window are kept apart from the text, so gains are still summed when there is no
 * text to show them.
 */
#include "game/ui/MoneyFX.h"

#include <charconv>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/economy/CashManager.h"

void MoneyFX::OnStart() {
  if (!moneyText) moneyText = gameObject().GetComponent<engine::Text>();
  if (moneyText) moneyText->FadeAlpha(0.0f, 0.0f, true);
  gainListener_ = CashManager::OnGainScore.Connect([this](int amount) { ShowGain(amount); });
}

void MoneyFX::ShowGain(int amount) {
  const double now = world().time().time;
  // Each gain moves the window on: gains of 50 at 10.0, 10.4 and 10.8 s show +50, +100 and +150,
  // though the last comes 0.8 s after the first.
  additiveBuffer = now < additiveThreshold ? additiveBuffer + amount : amount;
  additiveThreshold = now + kAdditiveSeconds;
  engine::Text* text = moneyText.get();
  if (!text) return;
  char buffer[16] = {'+'};
  const auto written = std::to_chars(buffer + 1, buffer + sizeof buffer, additiveBuffer);
  text->SetText(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)));
  engine::GameObject& shown = text->gameObject();
  engine::CancelTweens(shown);
  shown.transform().SetLocalScale(engine::Vec3(0.0f, 0.0f, 1.0f));
  // Back to opaque at once, so a gain that lands in the middle of a fade starts fully visible.
  text->FadeAlpha(1.0f, 0.0f, true);
  engine::TweenScale(shown, engine::Vec3(1.0f), kShowSeconds).SetEase(engine::Ease::ElasticOut);
  text->FadeAlpha(0.0f, kShowSeconds, true);
}

void MoneyFX::Register(engine::TypeRegistry& registry) {
  registry.Component<MoneyFX>("MoneyFX").Field("moneyText", &MoneyFX::moneyText);
}
