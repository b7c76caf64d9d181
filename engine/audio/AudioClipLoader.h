#pragma once
// Turns a sound file of the content into a clip: a sound recipe is synthesised at once, a
// music song (settings with "patterns") is prepared for streaming. A file is a content asset,
//   {"kind": "asset", "type": "AudioClip", "settings": { recipe or song }},
// or the recipe or song alone. The clip is named after the file's stem. Caching by path is the
// resource system's business; every call here reads and renders anew.
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentErrors.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClipLoad {
  std::shared_ptr<AudioClip> clip;  // set only when `errors` is empty
  ContentErrors errors;
  // Set when the recipe's mix went past full scale and was scaled down (a content warning).
  float limitedFromPeak = 0.0f;
};

class AudioClipLoader {
 public:
  // The asset type name of clips in content files.
  static constexpr const char* kAssetType = "AudioClip";

  // Loads the sound or song file at `path`.
  static AudioClipLoad Load(const std::string& path);
  // The same from text; `file` names the source in errors and gives the clip's name.
  static AudioClipLoad Parse(std::string_view text, const std::string& file);
  // Builds the clip from a recipe or song object found at `pointer` of `file` (an asset
  // loader passes the asset's "settings" and "/settings").
  static AudioClipLoad FromSettings(const nlohmann::json& settings, const std::string& file,
                                    const std::string& pointer);
};

}  // namespace engine
