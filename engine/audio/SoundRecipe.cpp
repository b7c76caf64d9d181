/*
 * Reads a sound recipe from JSON into layers, each a noise or tone source with its envelope and
 * filters. Load reads the file and passes the text to Parse, which hands the parsed root to
 * FromJson; that calls ParseLayer for each layer, which calls ParseEnvelope and ParseFilters.
 * Problems are added to one shared error list and reading goes on where it can, so one run reports
 * many of them. A layer or recipe that added an error is dropped, by comparing the error count
 * before and after.
 */
#include "engine/audio/SoundRecipe.h"

#include "engine/audio/AudioJsonReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

using nlohmann::json;

namespace {

constexpr float kMaxSoundSeconds = 30.0f;

// Fills the envelope of `layer` from one of two forms. When `points` is present the attack, decay,
// sustain and release fields are not read; otherwise a missing one keeps the layer's default.
void ParseEnvelope(AudioJsonReader& r, const json& env, const std::string& at, SoundLayer& layer) {
  if (!env.is_object()) {
    r.Error(at, "expected an object with attack/decay/sustain/release or points");
    return;
  }
  if (auto points = env.find("points"); points != env.end()) {
    r.CheckFields(env, at, {"points"});
    if (!points->is_array() || points->empty()) {
      r.Error(at + "/points", "expected a non-empty array of [seconds, level] pairs");
      return;
    }
    // Starting at zero also refuses a negative first time.
    float last = 0.0f;
    for (size_t i = 0; i < points->size(); ++i) {
      const json& p = (*points)[i];
      const std::string pat = fmt::format("{}/points/{}", at, i);
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
        r.Error(pat, "expected [seconds, level]");
        continue;
      }
      const float t = p[0].get<float>(), level = p[1].get<float>();
      if (t < last) r.Error(pat, "times must not decrease");
      if (level < 0.0f || level > 1.0f) r.Error(pat, "levels are 0 .. 1");
      // Keeping the largest time so far means one step back does not lower the bar: with times
      // 0.5, 0.2, 0.3 both later points are reported.
      last = std::max(last, t);
      // A pair with a bad time or level is still added, which does no harm because ParseLayer
      // drops the whole layer once an error is counted.
      layer.points.push_back({t, level});
    }
    return;
  }
  r.CheckFields(env, at, {"attack", "decay", "sustain", "release"});
  layer.attack = r.Number(env, at, "attack", 0.0f, kMaxSoundSeconds).value_or(layer.attack);
  layer.decay = r.Number(env, at, "decay", 0.0f, kMaxSoundSeconds).value_or(layer.decay);
  layer.sustain = r.Number(env, at, "sustain", 0.0f, 1.0f).value_or(layer.sustain);
  layer.release = r.Number(env, at, "release", 0.0f, kMaxSoundSeconds).value_or(layer.release);
}

// Appends the filters in the order they are listed. A faulty entry is skipped so that the ones
// after it are still checked.
void ParseFilters(AudioJsonReader& r, const json& list, const std::string& at, SoundLayer& layer) {
  if (!list.is_array()) {
    r.Error(at, "expected an array of filters");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const json& f = list[i];
    const std::string fat = fmt::format("{}/{}", at, i);
    if (!f.is_object()) {
      r.Error(fat, "expected a filter object");
      continue;
    }
    r.CheckFields(f, fat, {"type", "cutoff", "cutoffEnd", "q"});
    SoundLayer::Filter filter;
    const auto type = r.Choice(f, fat, "type", {"lowpass", "highpass", "bandpass"});
    if (!type) {
      // Choice also gives nothing for an absent field, and a filter cannot do without its type, so
      // absence gets its own error here.
      if (!f.contains("type")) r.Error(fat + "/type", "expected \"lowpass\", \"highpass\" or \"bandpass\"");
      continue;
    }
    // The index of the matched name is cast straight to the enum, so the list of names above must
    // keep the order of BiquadFilter::Type. The source, colour and wave casts in ParseLayer depend
    // on their lists in the same way.
    filter.type = static_cast<BiquadFilter::Type>(*type);
    if (!f.contains("cutoff")) r.Error(fat + "/cutoff", "a filter needs a cutoff in Hz");
    filter.cutoff = r.Number(f, fat, "cutoff", 10.0f, 24000.0f).value_or(filter.cutoff);
    // Zero stands for an absent end cutoff; it cannot clash with a given one, as the lowest
    // accepted is 10 Hz.
    filter.cutoffEnd = r.Number(f, fat, "cutoffEnd", 10.0f, 24000.0f).value_or(0.0f);
    filter.q = r.Number(f, fat, "q", 0.1f, 20.0f).value_or(filter.q);
    layer.filters.push_back(filter);
  }
}

std::optional<SoundLayer> ParseLayer(AudioJsonReader& r, const json& value, const std::string& at) {
  if (!value.is_object()) {
    r.Error(at, "expected a layer object");
    return std::nullopt;
  }
  // The list may already hold errors from earlier layers, so only growth from this point counts
  // against this one.
  const size_t before = r.ErrorCount();
  SoundLayer layer;
  const auto source = r.Choice(value, at, "source", {"noise", "tone"});
  if (!source) {
    if (!value.contains("source")) r.Error(at + "/source", "expected \"noise\" or \"tone\"");
    return std::nullopt;
  }
  layer.source = static_cast<SoundLayer::Source>(*source);
  if (layer.source == SoundLayer::Source::Noise) {
    // Each kind of source has its own field list, so `wave` is not among the fields of a noise
    // layer, nor `color` among those of a tone.
    r.CheckFields(value, at, {"source", "color", "seed", "start", "duration", "gain", "envelope", "filters"});
    layer.colour =
        static_cast<SoundLayer::NoiseColour>(r.Choice(value, at, "color", {"white", "pink", "brown"}).value_or(0));
    if (auto seed = value.find("seed"); seed != value.end()) {
      if (seed->is_number_unsigned()) layer.seed = seed->get<std::uint32_t>();
      else r.Error(at + "/seed", "expected a non-negative integer");
    }
  } else {
    r.CheckFields(
        value, at,
        {"source", "wave", "frequency", "frequencyEnd", "sweep", "start", "duration", "gain", "envelope", "filters"});
    layer.wave =
        static_cast<SoundLayer::Wave>(r.Choice(value, at, "wave", {"sine", "square", "saw", "triangle"}).value_or(0));
    if (!value.contains("frequency")) r.Error(at + "/frequency", "a tone needs a frequency in Hz");
    layer.frequency = r.Number(value, at, "frequency", 1.0f, 20000.0f).value_or(layer.frequency);
    // As with a filter's cutoffEnd, zero means no end frequency was given, being below the 1 Hz
    // minimum.
    layer.frequencyEnd = r.Number(value, at, "frequencyEnd", 1.0f, 20000.0f).value_or(0.0f);
    // Index 0 is "exponential", which is also the choice when `sweep` is absent.
    layer.exponentialSweep = r.Choice(value, at, "sweep", {"exponential", "linear"}).value_or(0) == 0;
  }
  layer.start = r.Number(value, at, "start", 0.0f, kMaxSoundSeconds).value_or(0.0f);
  // Zero, given or by default, marks a layer without a length of its own; FromJson then requires a
  // duration for the whole sound.
  layer.duration = r.Number(value, at, "duration", 0.0f, kMaxSoundSeconds).value_or(0.0f);
  layer.gain = r.Number(value, at, "gain", 0.0f, 4.0f).value_or(1.0f);
  if (auto env = value.find("envelope"); env != value.end()) ParseEnvelope(r, *env, at + "/envelope", layer);
  if (auto filters = value.find("filters"); filters != value.end()) ParseFilters(r, *filters, at + "/filters", layer);
  if (r.ErrorCount() != before) return std::nullopt;
  return layer;
}

}  // namespace

std::optional<SoundRecipe> SoundRecipe::FromJson(const json& value, const std::string& file, const std::string& pointer,
                                                 ContentErrors& errors) {
  AudioJsonReader r(file, errors);
  const size_t before = r.ErrorCount();
  if (!value.is_object()) {
    r.Error(pointer, "expected a sound object with \"layers\"");
    return std::nullopt;
  }
  r.CheckFields(value, pointer, {"duration", "gain", "normalize", "layers", "baseNote"});
  SoundRecipe recipe;
  recipe.gain = r.Number(value, pointer, "gain", 0.0f, 4.0f).value_or(1.0f);
  recipe.normalize = r.Number(value, pointer, "normalize", 0.01f, 1.0f).value_or(0.0f);
  // Kept optional so that a missing duration can be told from a given one when the length is
  // settled below.
  const std::optional<float> duration = r.Number(value, pointer, "duration", 0.001f, kMaxSoundSeconds);
  auto layers = value.find("layers");
  if (layers == value.end() || !layers->is_array() || layers->empty()) {
    r.Error(pointer + "/layers", "expected a non-empty array of layers");
    return std::nullopt;
  }
  bool openEnded = false;
  float end = 0.0f;
  for (size_t i = 0; i < layers->size(); ++i) {
    if (auto layer = ParseLayer(r, (*layers)[i], fmt::format("{}/layers/{}", pointer, i))) {
      openEnded = openEnded || layer->duration == 0.0f;
      // The sound lasts until its latest layer ends: 0.1 + 0.4 and 0.3 + 0.5 seconds give 0.8. An
      // open-ended layer adds only its start, but then `end` goes unused.
      end = std::max(end, layer->start + layer->duration);
      recipe.layers.push_back(std::move(*layer));
    }
  }
  if (duration) {
    recipe.duration = *duration;
  } else if (openEnded) {
    r.Error(pointer + "/duration", "give the sound a duration, or every layer one");
  } else {
    // The start and duration limits apply separately, so a layer starting at 20 and lasting 20
    // seconds reaches 40; the sum is cut to 30 here.
    recipe.duration = std::min(end, kMaxSoundSeconds);
  }
  // Also catches errors from dropped layers, so a recipe is never returned with some of its layers
  // missing.
  if (r.ErrorCount() != before) return std::nullopt;
  return recipe;
}

SoundRecipeLoad SoundRecipe::Parse(std::string_view text, const std::string& file) {
  SoundRecipeLoad load;
  std::optional<json> root = AudioJsonReader::ParseText(text, file, load.errors);
  if (!root) return load;
  load.recipe = FromJson(*root, file, "", load.errors);
  // FromJson leaves the name unset, since a recipe may sit inside a larger document; here the
  // file's stem supplies it.
  if (load.recipe) load.recipe->name = AudioJsonReader::Stem(file);
  // Keeps the result to one or the other: a recipe is returned only with an empty error list.
  if (!load.errors.empty()) load.recipe.reset();
  return load;
}

SoundRecipeLoad SoundRecipe::Load(const std::string& path) {
  SoundRecipeLoad load;
  std::optional<std::string> text = AudioJsonReader::ReadFile(path, load.errors);
  if (!text) return load;
  return Parse(*text, path);
}

}  // namespace engine
