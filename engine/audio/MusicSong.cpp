/*
 * Turns a song's JSON into a MusicSong and answers what playback asks of it: the frame a step
 * starts at, the hits on a step and the rendered notes. Load reads a file for Parse, Parse hands
 * the JSON to FromJson, and FromJson runs MusicSongParser, returning a song only when the error
 * list stays empty. The parser flattens the order: hits_ holds the hits of all steps in a row,
 * stepStart_ the index where each step begins, and notes_ each instrument and pitch pair once.
 * Sounds renders the notes on its first call or takes them from the cache.
 */
#include "engine/audio/MusicSong.h"

#include "engine/audio/AudioJsonReader.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/MusicRenderCache.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace engine {

using nlohmann::json;

namespace {

// MIDI note number of a name like "C4", "F#2" or "Bb-1"; nullopt when it is not one.
std::optional<int> NoteNumber(const std::string& name) {
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return std::nullopt;
  // The letter may be in either case but a flat is a lowercase 'b', so "bb3" reads as B flat 3.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  const std::string octave = name.substr(i);
  // Only octaves -1 to 9 pass, so std::stoi below cannot throw.
  if (octave.empty() ||
      (octave != "-1" && (octave.size() != 1 || !std::isdigit(static_cast<unsigned char>(octave[0]))))) {
    return std::nullopt;
  }
  // C-1 is 0, so "F#2" gives 12 x 3 + 6 = 42 and "A4" gives 12 x 5 + 9 = 69.
  return 12 * (std::stoi(octave) + 1) + semitone;
}

}  // namespace

class MusicSongParser {
 public:
  MusicSongParser(const std::string& file, ContentErrors& errors, const std::string& prefix)
      : r_(file, errors, prefix) {}

  void Run(const json& root, MusicSong& song) {
    if (!root.is_object()) {
      r_.Error("", "expected a song object with \"instruments\", \"patterns\" and \"order\"");
      return;
    }
    r_.CheckFields(root, "", {"tempo", "stepsPerBeat", "gain", "instruments", "patterns", "order"});
    song.tempo_ = r_.Number(root, "", "tempo", 20.0f, 400.0f).value_or(120.0f);
    song.stepsPerBeat_ = static_cast<int>(r_.Number(root, "", "stepsPerBeat", 1.0f, 16.0f).value_or(4.0f));
    song.gain_ = r_.Number(root, "", "gain", 0.0f, 4.0f).value_or(1.0f);
    ParseInstruments(root);
    ParsePatterns(root);
    ParseOrder(root, song);
  }

 private:
  struct Instrument {
    SoundRecipe recipe;
    // The note that plays the recipe at ratio 1, its pitch as written.
    int baseNote = 69;  // A4
  };
  struct Track {
    std::string instrument;
    float gain = 1.0f;
    std::vector<std::string> tokens;
    std::string pointer;
  };

  void ParseInstruments(const json& root) {
    auto list = root.find("instruments");
    if (list == root.end() || !list->is_object() || list->empty()) {
      r_.Error("/instruments", "expected an object of named instruments");
      return;
    }
    for (auto it = list->begin(); it != list->end(); ++it) {
      const std::string at = "/instruments/" + it.key();
      // Noted before the recipe is read, so a track that names an instrument with a bad recipe
      // does not add a second, misleading error.
      declared_.insert(it.key());
      Instrument instrument;
      if (it->is_object()) {
        if (auto base = it->find("baseNote"); base != it->end()) {
          std::optional<int> n = base->is_string() ? NoteNumber(base->get<std::string>()) : std::nullopt;
          if (n) instrument.baseNote = *n;
          else r_.Error(at + "/baseNote", "expected a note name such as \"A4\" or \"C#3\"");
        }
      }
      std::optional<SoundRecipe> recipe = SoundRecipe::FromJson(*it, r_.file(), r_.prefix() + at, r_.errors());
      if (!recipe) continue;
      instrument.recipe = std::move(*recipe);
      instrument.recipe.name = it.key();
      instruments_.emplace(it.key(), std::move(instrument));
    }
  }

  void ParsePatterns(const json& root) {
    auto list = root.find("patterns");
    if (list == root.end() || !list->is_object() || list->empty()) {
      r_.Error("/patterns", "expected an object of named patterns");
      return;
    }
    for (auto it = list->begin(); it != list->end(); ++it) {
      const std::string at = "/patterns/" + it.key();
      if (!it->is_array() || it->empty()) {
        r_.Error(at, "expected a non-empty array of tracks");
        continue;
      }
      std::vector<Track> tracks;
      for (size_t i = 0; i < it->size(); ++i) {
        const json& t = (*it)[i];
        const std::string tat = fmt::format("{}/{}", at, i);
        if (!t.is_object()) {
          r_.Error(tat, "expected a track object with \"instrument\" and \"steps\"");
          continue;
        }
        r_.CheckFields(t, tat, {"instrument", "steps", "gain"});
        Track track;
        track.pointer = tat;
        auto instrument = t.find("instrument");
        if (instrument == t.end() || !instrument->is_string()) {
          r_.Error(tat + "/instrument", "expected the name of an instrument");
          continue;
        }
        track.instrument = instrument->get<std::string>();
        if (!declared_.count(track.instrument)) {
          r_.Error(tat + "/instrument", fmt::format("no instrument is named \"{}\"", track.instrument));
          continue;
        }
        track.gain = r_.Number(t, tat, "gain", 0.0f, 4.0f).value_or(1.0f);
        auto steps = t.find("steps");
        if (steps == t.end() || !steps->is_string()) {
          r_.Error(tat + "/steps", "expected a string of steps such as \"x . . . C3 . . .\"");
          continue;
        }
        std::istringstream words(steps->get<std::string>());
        for (std::string w; words >> w;) {
          if (w != "." && w != "-" && w != "x" && w != "o" && !NoteNumber(w)) {
            r_.Error(tat + "/steps", fmt::format("\"{}\" is not a step (\".\", \"x\", \"o\" or a note)", w));
          }
          // A bad word is kept after its error, so that the step count compared below stays right.
          track.tokens.push_back(w);
        }
        if (!tracks.empty() && track.tokens.size() != tracks.front().tokens.size()) {
          r_.Error(tat + "/steps", fmt::format("has {} steps; the pattern's first track has {}", track.tokens.size(),
                                               tracks.front().tokens.size()));
        }
        if (track.tokens.empty()) r_.Error(tat + "/steps", "a track needs at least one step");
        tracks.push_back(std::move(track));
      }
      // Stored even when tracks were skipped or none is left; ParseOrder stops on the errors
      // before it reads them.
      patterns_.emplace(it.key(), std::move(tracks));
    }
  }

  void ParseOrder(const json& root, MusicSong& song) {
    auto order = root.find("order");
    if (order == root.end() || !order->is_array() || order->empty()) {
      r_.Error("/order", "expected a non-empty array of pattern names");
      return;
    }
    // Past this point each pattern has tracks, all of one length above zero, and each token is a
    // known step, so front(), tokens[s] and *NoteNumber need no checks of their own.
    if (r_.ErrorCount() > 0) return;  // nothing to play from a broken song
    std::map<std::string, int> instrumentIndex;
    for (const auto& [name, instrument] : instruments_) {
      instrumentIndex.emplace(name, static_cast<int>(song.instruments_.size()));
      song.instruments_.push_back(instrument.recipe);
    }
    std::map<std::pair<std::string, int>, int> noted;  // (instrument, note) -> sound index
    for (size_t i = 0; i < order->size(); ++i) {
      const json& name = (*order)[i];
      auto pattern = name.is_string() ? patterns_.find(name.get<std::string>()) : patterns_.end();
      if (pattern == patterns_.end()) {
        // The song is partly filled by now; FromJson drops it because of this error.
        r_.Error(fmt::format("/order/{}", i), fmt::format("no pattern is named {}", name.dump()));
        continue;
      }
      const size_t steps = pattern->second.front().tokens.size();
      for (size_t s = 0; s < steps; ++s) {
        // Pushed for silent steps too, so that a step number indexes stepStart_ directly.
        song.stepStart_.push_back(static_cast<int>(song.hits_.size()));
        for (const Track& track : pattern->second) {
          const std::string& token = track.tokens[s];
          if (token == "." || token == "-") continue;
          const Instrument& instrument = instruments_.at(track.instrument);
          const int note = (token == "x" || token == "o") ? -1 : *NoteNumber(token);
          // The index offered is the place the next note would take; it is kept only if the pair
          // is new. An "x" and the base note by name share a ratio but get separate notes.
          auto [it, fresh] = noted.try_emplace({track.instrument, note}, static_cast<int>(song.notes_.size()));
          if (fresh) {
            // Twelve semitones double the ratio: with baseNote 69, note 81 gives 2, 57 gives 0.5
            // and 72 about 1.19.
            const float ratio =
                note < 0 ? 1.0f : static_cast<float>(std::pow(2.0, (note - instrument.baseNote) / 12.0));
            song.notes_.push_back({instrumentIndex.at(track.instrument), ratio});
          }
          // On a track of gain 0.8 a note hits at 0.8 and an "o" at 0.4; the song's gain_ is not
          // included.
          song.hits_.push_back({it->second, track.gain * (token == "o" ? 0.5f : 1.0f)});
        }
      }
    }
  }

  AudioJsonReader r_;
  std::set<std::string> declared_;  // every instrument name, parsed or not
  std::map<std::string, Instrument> instruments_;
  std::map<std::string, std::vector<Track>> patterns_;
};

std::int64_t MusicSong::StepFrame(int step) const {
  // Each frame is worked out from the step number, so rounding does not add up. At tempo 130 with
  // 4 steps per beat a step lasts 5538.46 frames: step 1 starts at 5538 and step 2 at 11077, where
  // adding rounded lengths would give 11076.
  const double stepSeconds = 60.0 / (static_cast<double>(tempo_) * stepsPerBeat_);
  return std::llround(static_cast<double>(step) * stepSeconds * kAudioSampleRate);
}

std::span<const MusicSong::Hit> MusicSong::HitsAt(int step) const {
  if (step < 0 || step >= StepCount()) return {};
  const int begin = stepStart_[step];
  // A step ends where the next begins, the last one at the end of hits_. With 2, 0 and 1 hits the
  // starts are 0, 2, 2, so step 1 is empty and step 2 runs from 2 to 3.
  const int end = step + 1 < StepCount() ? stepStart_[step + 1] : static_cast<int>(hits_.size());
  return {hits_.data() + begin, static_cast<size_t>(end - begin)};
}

const std::vector<std::vector<float>>& MusicSong::Sounds(const MusicRenderCache* cache) const {
  // Later calls return the kept notes and ignore `cache`. This const method changes members
  // without a lock, so calls must not overlap.
  if (rendered_) return sounds_;
  rendered_ = true;
  if (cache) {
    if (auto loaded = cache->Load(name_, key_, notes_.size())) {
      sounds_ = std::move(*loaded);
      return sounds_;
    }
  }
  sounds_.clear();
  sounds_.reserve(notes_.size());
  // Same order as notes_, because a hit refers to its sound by that index.
  for (const Note& note : notes_)
    sounds_.push_back(SoundSynth::Render(instruments_[static_cast<size_t>(note.instrument)], note.ratio).samples);
  if (cache) cache->Store(name_, key_, sounds_);
  return sounds_;
}

MusicSongLoad MusicSong::FromJson(const json& value, const std::string& file, const std::string& pointer) {
  MusicSongLoad load;
  MusicSong song;
  MusicSongParser(file, load.errors, pointer).Run(value, song);
  if (load.errors.empty()) {
    song.name_ = AudioJsonReader::Stem(file);
    // dump() writes compact JSON with sorted keys, so layout and field order do not change the
    // key, but a changed value does, even a tempo that no note depends on.
    song.key_ = MusicRenderCache::Key(value.dump());
    load.song = std::move(song);
  }
  return load;
}

MusicSongLoad MusicSong::Parse(std::string_view text, const std::string& file) {
  MusicSongLoad load;
  std::optional<json> root = AudioJsonReader::ParseText(text, file, load.errors);
  if (!root) return load;
  return FromJson(*root, file, "");
}

MusicSongLoad MusicSong::Load(const std::string& path) {
  MusicSongLoad load;
  std::optional<std::string> text = AudioJsonReader::ReadFile(path, load.errors);
  if (!text) return load;
  // The path also names the file in errors and gives the song its name through Stem.
  return Parse(*text, path);
}

}  // namespace engine
