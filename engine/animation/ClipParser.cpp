// Clip records. A curve is written in one of three forms, all baked to keys at load:
//   {"keys": [[t, x, y, z], ...]}  keys at ascending times within the clip
//   {"wave": {"amplitude": [..], "offset": [..], "cycles": n, "phase": f}}
//       offset + amplitude × sin(2π (n t / duration + f)); n whole so loops join smoothly
//   {"rate": [x, y, z]}  value = rate × t (per second), for root motion and spins
// Rotations are Euler angles in degrees (see PoseMath.h).
#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include "engine/animation/AnimationParsers.h"
#include "engine/animation/PoseMath.h"

namespace engine {
namespace {

using Json = AnimationJsonReader::Json;
using Pointer = AnimationJsonReader::Pointer;

// Selects the rules ReadRaw applies: a wave on Scale rests at 1 instead of 0, a rate is refused
// for Scale, and only Rotation rates are split into several steps.
enum class Channel { Position, Rotation, Scale };

// With a phase of 0 the keys land on the peaks and zero crossings of the sine, since the quarter
// cycles fall on segments 4, 8 and 12.
constexpr int kWaveKeysPerCycle = 16;
constexpr float kMaxRateStepDegrees = 30.0f;  // keeps every slerp segment far below 180

// Accepts letters, digits and underscores without a leading digit; an empty name fails. The casts
// matter because the ctype functions are undefined for negative char values.
bool IsIdentifier(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Samples `f(t)` (Euler degrees or a vector) at the given times into the curve.
template <typename T, typename F>
void Bake(KeyedCurve<T>& curve, const std::vector<float>& times, F&& f) {
  for (float t : times) curve.keys.push_back(CurveKey<T>{t, f(t)});
}

// Returns segments + 1 times with both ends included: duration 2 with 4 segments gives 0, 0.5, 1,
// 1.5, 2. `segments` must be at least 1, or the division becomes 0 / 0.
std::vector<float> EvenTimes(float duration, int segments) {
  std::vector<float> times;
  for (int i = 0; i <= segments; ++i) times.push_back(duration * static_cast<float>(i) / static_cast<float>(segments));
  return times;
}

// Reads a curve of raw vectors (Euler degrees for rotations) at the given times.
std::optional<std::vector<CurveKey<glm::vec3>>> ReadRaw(AnimationJsonReader& reader, const Json& json,
                                                        const Pointer& at, Channel channel, float duration) {
  if (!reader.ExpectObject(json, at)) return std::nullopt;
  reader.CheckKeys(json, at, {"keys", "wave", "rate"});
  // Counting catches a curve with no form as well as one with two, which the else-if chain below
  // would otherwise settle by taking the first it finds.
  const int forms = int(json.contains("keys")) + int(json.contains("wave")) + int(json.contains("rate"));
  if (forms != 1) {
    reader.Error(at, "a curve has exactly one of \"keys\", \"wave\" or \"rate\"");
    return std::nullopt;
  }
  std::vector<CurveKey<glm::vec3>> keys;
  // Reading goes on after a bad key or field so one load can report several mistakes; the
  // comparison with this count at the end decides whether the curve is returned.
  const std::size_t before = reader.errors().size();
  if (const Json* k = reader.Member(json, at, "keys", false)) {
    const Pointer kp = at / "keys";
    if (!reader.ExpectArray(*k, kp)) return std::nullopt;
    if (k->empty()) reader.Error(kp, "a curve needs at least one key");
    for (std::size_t i = 0; i < k->size(); ++i) {
      const Json& key = (*k)[i];
      if (!key.is_array() || key.size() != 4 ||
          !std::all_of(key.begin(), key.end(), [](const Json& v) { return v.is_number(); })) {
        reader.Error(kp / i, "expected [time, x, y, z]");
        continue;
      }
      const float t = key[0].get<float>();
      // Both ends of the clip are legal key times, and times must strictly rise: in a 1 second
      // clip, keys at 0, 0.5 and 0.5 report the third.
      if (t < 0.0f || t > duration)
        reader.Error(kp / i / 0, fmt::format("key time {} is outside the clip (0..{})", t, duration));
      else if (!keys.empty() && t <= keys.back().time) reader.Error(kp / i / 0, "key times must increase");
      // A key with a bad time is still stored, so the next key is compared with it; the error
      // count keeps the list from being returned.
      keys.push_back({t, glm::vec3(key[1].get<float>(), key[2].get<float>(), key[3].get<float>())});
    }
  } else if (const Json* w = reader.Member(json, at, "wave", false)) {
    const Pointer wp = at / "wave";
    if (!reader.ExpectObject(*w, wp)) return std::nullopt;
    reader.CheckKeys(*w, wp, {"amplitude", "offset", "cycles", "phase"});
    const glm::vec3 amplitude = reader.Vec3(*w, wp, "amplitude", true).value_or(glm::vec3(0.0f));
    // Without an offset the wave swings around the channel's neutral value: 1 for scale, 0 for
    // position and rotation.
    const glm::vec3 offset =
        reader.Vec3(*w, wp, "offset", false).value_or(channel == Channel::Scale ? glm::vec3(1.0f) : glm::vec3(0.0f));
    const float cycles = reader.Number(*w, wp, "cycles", false).value_or(1.0f);
    const float phase = reader.Number(*w, wp, "phase", false).value_or(0.0f);
    // The range caps the bake at 64 × 16 = 1024 segments, and a whole number makes the cast to int
    // below exact.
    if (cycles < 1.0f || cycles > 64.0f || cycles != std::floor(cycles)) {
      reader.Error(wp / "cycles", "cycles must be a whole number from 1 to 64");
    } else {
      const int segments = kWaveKeysPerCycle * static_cast<int>(cycles);
      for (float t : EvenTimes(duration, segments)) {
        // Phase is a fraction of a cycle. With cycles 1, phase 0.25 and duration 2, t = 0 gives
        // sin(π/2) = 1, so offset + amplitude, and t = 1 gives sin(3π/2) = -1, so offset -
        // amplitude.
        const float angle = glm::two_pi<float>() * (cycles * t / duration + phase);
        keys.push_back({t, offset + amplitude * std::sin(angle)});
      }
    }
  } else if (const Json* r = reader.Member(json, at, "rate", false)) {
    // A rate curve has the value 0 at time 0, which as a scale would shrink the bone to nothing.
    if (channel == Channel::Scale) {
      reader.Error(at / "rate", "a rate curve is for positions and rotations only");
      return std::nullopt;
    }
    if (auto rate = reader.AsVec3(*r, at / "rate")) {
      int segments = 1;
      if (channel == Channel::Rotation) {
        // The fastest axis sets the step count: 90 degrees per second over 2 seconds is 180
        // degrees, so 6 segments of 30. With only two keys, a full 360 degree turn would start and
        // end at the same orientation and not move at all.
        const float largest = std::max({std::fabs(rate->x), std::fabs(rate->y), std::fabs(rate->z)}) * duration;
        segments = std::max(1, static_cast<int>(std::ceil(largest / kMaxRateStepDegrees)));
      }
      // A position rate keeps the single segment, as its path is a straight line: 1.5 units per
      // second over 2 seconds gives keys 0 and 3.
      for (float t : EvenTimes(duration, segments)) keys.push_back({t, *rate * t});
    }
  }
  if (reader.errors().size() != before) return std::nullopt;
  return keys;
}

// An absent key leaves `curve` empty, which means the channel is not keyed. A failed read leaves
// it empty too, but has logged an error that makes ParseClip return null.
void ReadVec3Curve(AnimationJsonReader& reader, const Json& object, const Pointer& at, std::string_view key,
                   Channel channel, float duration, Vec3Curve& curve) {
  const Json* json = reader.Member(object, at, key, false);
  if (!json) return;
  if (auto keys = ReadRaw(reader, *json, at / std::string(key), channel, duration)) curve.keys = std::move(*keys);
}

// Reads the keys as Euler degrees first and converts them to quaternions afterwards, so the rate
// bake can still measure turns beyond 360 degrees.
void ReadRotationCurve(AnimationJsonReader& reader, const Json& object, const Pointer& at, float duration,
                       QuatCurve& curve) {
  const Json* json = reader.Member(object, at, "rotation", false);
  if (!json) return;
  auto keys = ReadRaw(reader, *json, at / "rotation", Channel::Rotation, duration);
  if (!keys) return;
  for (const auto& k : *keys) {
    glm::quat q = QuatFromEulerDegrees(k.value);
    // Keep neighbouring keys in the same hemisphere so every segment turns the short way.
    if (!curve.keys.empty() && glm::dot(curve.keys.back().value, q) < 0.0f) q = -q;
    curve.keys.push_back({k.time, q});
  }
}

}  // namespace

// Returns the clip only if this call added no error. Most mistakes are logged and reading
// continues, so the author of a record sees them together; a missing or bad duration ends it
// early.
std::shared_ptr<Clip> ParseClip(AnimationJsonReader& reader, const Json& json) {
  const std::size_t before = reader.errors().size();
  const Pointer root;
  if (!reader.ExpectObject(json, root)) return nullptr;
  reader.CheckKeys(json, root, {"name", "duration", "loop", "root", "tracks", "events"});
  auto clip = std::make_shared<Clip>();
  clip->name = reader.String(json, root, "name", true).value_or("");
  const std::optional<float> duration = reader.Number(json, root, "duration", true);
  if (duration && *duration <= 0.0f) reader.Error(root / "duration", "duration must be above 0 seconds");
  // Nothing below can be checked without a positive duration: it bounds key and event times and is
  // the divisor in the wave bake.
  if (!duration || *duration <= 0.0f) return nullptr;
  clip->duration = *duration;
  clip->loop = reader.Bool(json, root, "loop", false).value_or(false);

  if (const Json* r = reader.Member(json, root, "root", false); r && reader.ExpectObject(*r, root / "root")) {
    reader.CheckKeys(*r, root / "root", {"position", "rotation"});
    ReadVec3Curve(reader, *r, root / "root", "position", Channel::Position, clip->duration, clip->rootPosition);
    ReadRotationCurve(reader, *r, root / "root", clip->duration, clip->rootRotation);
  }

  if (const Json* tracks = reader.Member(json, root, "tracks", false);
      tracks && reader.ExpectArray(*tracks, root / "tracks")) {
    for (std::size_t i = 0; i < tracks->size(); ++i) {
      const Pointer tp = root / "tracks" / i;
      const Json& t = (*tracks)[i];
      if (!reader.ExpectObject(t, tp)) continue;
      reader.CheckKeys(t, tp, {"bone", "position", "rotation", "scale"});
      BoneTrack track;
      track.bone = reader.String(t, tp, "bone", true).value_or("");
      // Compares with the tracks read so far, so the later of two tracks for one bone gets the
      // error. An empty name is not compared.
      for (const BoneTrack& other : clip->tracks)
        if (!track.bone.empty() && other.bone == track.bone)
          reader.Error(tp / "bone", fmt::format("bone \"{}\" already has a track", track.bone));
      if (!t.contains("position") && !t.contains("rotation") && !t.contains("scale"))
        reader.Error(tp, "a track keys at least one of position, rotation, scale");
      ReadVec3Curve(reader, t, tp, "position", Channel::Position, clip->duration, track.position);
      ReadRotationCurve(reader, t, tp, clip->duration, track.rotation);
      ReadVec3Curve(reader, t, tp, "scale", Channel::Scale, clip->duration, track.scale);
      clip->tracks.push_back(std::move(track));
    }
  }

  if (const Json* events = reader.Member(json, root, "events", false);
      events && reader.ExpectArray(*events, root / "events")) {
    for (std::size_t i = 0; i < events->size(); ++i) {
      const Pointer ep = root / "events" / i;
      const Json& e = (*events)[i];
      if (!reader.ExpectObject(e, ep)) continue;
      reader.CheckKeys(e, ep, {"time", "method"});
      ClipEvent event;
      if (auto time = reader.Number(e, ep, "time", true)) {
        // An event may sit exactly on 0 or on the duration.
        if (*time < 0.0f || *time > clip->duration)
          reader.Error(ep / "time", fmt::format("event time {} is outside the clip (0..{})", *time, clip->duration));
        event.time = *time;
      }
      if (auto method = reader.String(e, ep, "method", true)) {
        if (!IsIdentifier(*method)) reader.Error(ep / "method", fmt::format("\"{}\" is not a method name", *method));
        event.method = *method;
      }
      clip->events.push_back(std::move(event));
    }
    // Clip needs ascending event times, while the record may list them in any order. The stable
    // sort keeps record order for equal times: A at 0.5, B at 0.2, C at 0.5 becomes B, A, C.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  }
  // Also covers the curves that were left empty above because their keys were rejected.
  if (reader.errors().size() != before) return nullptr;
  return clip;
}

}  // namespace engine
