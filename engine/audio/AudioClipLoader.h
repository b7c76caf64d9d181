#pragma once
// Turns a sound file of the content into a clip: a sound recipe is synthesised at once, a
// music song (a file with "patterns") is prepared for streaming. Caching by path is the
// resource system's business; every call here reads and renders anew.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioContentError.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClipLoad {
  std::shared_ptr<const AudioClip> clip;  // set only when `errors` is empty
  std::vector<AudioContentError> errors;
  // Set when the recipe's mix went past full scale and was scaled down (a content warning).
  float limitedFromPeak = 0.0f;
};

class AudioClipLoader {
 public:
  // Loads the sound or song at `path`; the clip is named after the file's stem.
  static AudioClipLoad Load(const std::string& path);
  // The same from text; `file` names the source in errors and gives the clip's name.
  static AudioClipLoad Parse(std::string_view text, const std::string& file);
};

}  // namespace engine
