/*
 * Builds AudioClips from JSON. Load reads the text, Parse unwraps the optional asset envelope, and
 * FromSettings picks between song and recipe; a failure at any stage returns early with its errors
 * and no clip. Both kinds of content end in FromSettings, so a bare object and an asset's settings
 * are built the same way and differ only in the pointer prefix of their errors.
 */
#include "engine/audio/AudioClipLoader.h"

#include <fmt/format.h>

#include "engine/audio/AudioJsonReader.h"
#include "engine/audio/MusicSong.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"

namespace engine {

AudioClipLoad AudioClipLoader::FromSettings(const nlohmann::json& settings, const std::string& file,
                                            const std::string& pointer) {
  AudioClipLoad result;
  if (settings.is_object() && settings.contains("patterns")) {
    MusicSongLoad song = MusicSong::FromJson(settings, file, pointer);
    result.errors = std::move(song.errors);
    if (song.song) {
      // The name is copied out first because the next line moves the song away, and the order in
      // which call arguments are evaluated is not fixed.
      const std::string name = song.song->Name();
      result.clip = std::make_shared<AudioClip>(name, std::make_shared<MusicSong>(std::move(*song.song)));
    }
    return result;
  }
  std::optional<SoundRecipe> recipe = SoundRecipe::FromJson(settings, file, pointer, result.errors);
  // A recipe that parsed with recorded errors is not rendered, which keeps the clip null whenever
  // errors exist.
  if (recipe && result.errors.empty()) {
    SynthResult synth = SoundSynth::Render(*recipe);
    // A peak of 1.6 is reported as 1.6; a peak of 1.0 or less leaves the field at 0.
    if (synth.peak > 1.0f) result.limitedFromPeak = synth.peak;
    result.clip = std::make_shared<AudioClip>(AudioJsonReader::Stem(file), std::move(synth.samples));
  }
  return result;
}

AudioClipLoad AudioClipLoader::Parse(std::string_view text, const std::string& file) {
  AudioClipLoad result;
  std::optional<nlohmann::json> root = AudioJsonReader::ParseText(text, file, result.errors);
  if (!root) return result;
  // Without a "kind" the whole document is taken as the recipe or song, so its errors are located
  // from the root.
  if (!root->is_object() || !root->contains("kind")) return FromSettings(*root, file, "");
  AudioJsonReader r(file, result.errors);
  r.CheckFields(*root, "", {"kind", "type", "settings"});
  if ((*root)["kind"] != "asset") r.Error("/kind", "a sound file is an asset (\"kind\": \"asset\")");
  // The contains test must come first: operator[] on a mutable JSON object would insert a missing
  // key as null.
  if (!root->contains("type") || (*root)["type"] != kAssetType) {
    r.Error("/type", fmt::format("expected \"{}\"", kAssetType));
  }
  if (!root->contains("settings")) r.Error("/settings", "expected the sound or song");
  // Envelope problems are gathered up to here, so one run reports them together before any
  // building starts.
  if (!result.errors.empty()) return result;
  return FromSettings((*root)["settings"], file, "/settings");
}

AudioClipLoad AudioClipLoader::Load(const std::string& path) {
  AudioClipLoad result;
  std::optional<std::string> text = AudioJsonReader::ReadFile(path, result.errors);
  if (!text) return result;
  return Parse(*text, path);
}

}  // namespace engine
