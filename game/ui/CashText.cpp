/*
 * Polls the cash each frame and formats it into the label when it differs from the amount last
 * written.
 */
#include "game/ui/CashText.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/economy/CashManager.h"

void CashText::OnStart() {
  if (!text) text = gameObject().GetComponent<engine::Text>();
  Show(CashManager::Cash());
}

void CashText::OnUpdate() {
  const int cash = CashManager::Cash();
  // showing_ stays false until a text was written; shown_ alone starts at 0 and would pass for a
  // cash of 0 already shown.
  if (!showing_ || cash != shown_) Show(cash);
}

void CashText::Show(int cash) {
  if (!text) return;
  // Formatted in place: a change of amount does not allocate once the text has grown.
  char buffer[64];
  const auto end = fmt::format_to_n(buffer, sizeof buffer, "{}{}", prefix, cash);
  // format_to_n reports the untruncated length, so a long prefix must be capped at the 64 bytes
  // written.
  text->SetText(std::string_view(buffer, std::min(end.size, sizeof buffer)));
  shown_ = cash;
  showing_ = true;
}

void CashText::Register(engine::TypeRegistry& registry) {
  registry.Component<CashText>("CashText").Field("text", &CashText::text).Field("prefix", &CashText::prefix);
}
