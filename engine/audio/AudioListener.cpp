/*
 * Tells the current AudioService when a listener is switched on or off. Without a service the call
 * is dropped, so a listener enabled before one exists must be enabled again to count.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioService.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void AudioListener::Register(TypeRegistry& r) {
  r.Component<AudioListener>("AudioListener").Field("volume", &AudioListener::volume);
}

void AudioListener::OnEnable() {
  if (AudioService* service = AudioService::Current()) service->ListenerEnabled(*this, true);
}

void AudioListener::OnDisable() {
  if (AudioService* service = AudioService::Current()) service->ListenerEnabled(*this, false);
}

}  // namespace engine
