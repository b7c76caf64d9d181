#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/AudioJsonReader.h"
#include "engine/audio/MusicSong.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"

namespace engine {

AudioClipLoad AudioClipLoader::Parse(std::string_view text, const std::string& file) {
  AudioClipLoad result;
  std::optional<nlohmann::json> root = AudioJsonReader::ParseText(text, file, result.errors);
  if (!root) return result;
  if (root->is_object() && root->contains("patterns")) {
    MusicSongLoad song = MusicSong::Parse(text, file);
    result.errors = std::move(song.errors);
    if (song.song) {
      const std::string name = song.song->Name();
      result.clip = std::make_shared<AudioClip>(name, std::make_shared<MusicSong>(std::move(*song.song)));
    }
    return result;
  }
  SoundRecipeLoad recipe = SoundRecipe::Parse(text, file);
  result.errors = std::move(recipe.errors);
  if (recipe.recipe) {
    SynthResult synth = SoundSynth::Render(*recipe.recipe);
    if (synth.peak > 1.0f) result.limitedFromPeak = synth.peak;
    result.clip = std::make_shared<AudioClip>(recipe.recipe->name, std::move(synth.samples));
  }
  return result;
}

AudioClipLoad AudioClipLoader::Load(const std::string& path) {
  AudioClipLoad result;
  std::optional<std::string> text = AudioJsonReader::ReadFile(path, result.errors);
  if (!text) return result;
  return Parse(*text, path);
}

}  // namespace engine
