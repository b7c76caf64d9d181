/*
 * Turns the fader's settings into FadeAlpha calls on a graphic that is looked up anew for each
 * request, so `graphic` may be reassigned between plays. The start hook and both methods offered
 * to content by name go through the same lookup, which logs an error and starts no fade when it
 * finds nothing.
 */
#include "engine/ui/AlphaFader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

void AlphaFader::Register(TypeRegistry& registry) {
  registry.Component<AlphaFader>("AlphaFader")
      .Field("graphic", &AlphaFader::graphic)
      .Field("from", &AlphaFader::from)
      .Field("to", &AlphaFader::to)
      .Field("duration", &AlphaFader::duration)
      .Field("ignoreTimeScale", &AlphaFader::ignoreTimeScale)
      .Field("playOnStart", &AlphaFader::playOnStart)
      .Method("Play", &AlphaFader::Play)
      .Method("FadeTo", &AlphaFader::FadeTo);
}

Graphic* AlphaFader::Target() {
  if (Graphic* set = graphic.get()) return set;
  Graphic* own = gameObject().GetComponent<Graphic>();
  if (!own) LogError(fmt::format("AlphaFader on '{}': no graphic to fade", gameObject().name()));
  return own;
}

void AlphaFader::Play() {
  Graphic* target = Target();
  if (!target) return;
  // The zero-length fade puts the multiplier at `from` first, so the timed fade below sets out
  // from there.
  if (from >= 0.0f) target->FadeAlpha(from, 0.0f, ignoreTimeScale);
  target->FadeAlpha(to, duration, ignoreTimeScale);
}

void AlphaFader::FadeTo(float alpha) {
  if (Graphic* target = Target()) target->FadeAlpha(alpha, duration, ignoreTimeScale);
}

void AlphaFader::OnStart() {
  if (playOnStart) Play();
}

}  // namespace engine
