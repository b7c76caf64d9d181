/*
 * Turns the text of a layout file into a Layout or a list of errors. Parser::Run hands the header
 * lines to HeaderLine up to the 'grid' line, gives the rest to ReadGrid and then checks the
 * header, the grid and the waves. Problems go through Error and reading carries on, so one run can
 * report several of them. The checks work on what the reading steps left in layout_ and the
 * bookkeeping members, so they have to come last.
 */
#include "game/levels/LayoutParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "game/levels/KeepClearZones.h"

namespace blockout {
namespace {

// A word of a header line; the column is kept so that later checks can point at the word itself.
struct Token {
  std::string text;
  int column = 0;  // from 1
};

// Splits a header line at spaces and tabs; "//" starts a comment that runs to the end.
std::vector<Token> Tokenise(std::string_view line) {
  // "cell 2.5 // wide" gives "cell" at column 1 and "2.5" at column 6.
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    // substr shortens itself at the end of the line, so a single last character is fine here.
    if (line.substr(i, 2) == "//") break;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line.substr(i, 2) != "//") ++i;
    tokens.push_back({std::string(line.substr(start, i - start)), static_cast<int>(start) + 1});
  }
  return tokens;
}

std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used: "12x" stops early and is refused, and so is a number too large
  // for an int.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(const std::string& text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars also reads "inf" and "nan". A NaN would pass the callers' range tests, since it is
  // neither below the minimum nor above the maximum.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Matches the exact spelling, capitals included. Elite is accepted here, and the 'pool' line
// refuses it itself.
std::optional<Tier> ParseTier(const std::string& text) {
  if (text == "Easy") return Tier::Easy;
  if (text == "Medium") return Tier::Medium;
  if (text == "Hard") return Tier::Hard;
  if (text == "Elite") return Tier::Elite;
  return std::nullopt;
}

bool IsName(const std::string& text) {
  // The cast is needed because the character functions are undefined for negative char values.
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// The space is a known cell (void); the tab is not, and CheckGrid catches it earlier with a
// message of its own.
bool IsKnownCell(char c) {
  switch (c) {
    case cell::kFloor:
    case cell::kVoid:
    case cell::kWall:
    case cell::kHighCover:
    case cell::kLowCover:
    case cell::kPlayerStart:
    case cell::kCoverSpot:
    case cell::kWeaponSpot:
    case cell::kHealthPackSpot:
    case cell::kRoomCentre:
    case cell::kBoundaryMarker:
    case cell::kPropSpot:
    case cell::kKeepClear: return true;
    default: return cell::IsSpawnPoint(c);
  }
}

// The tiers a layout of each pool is played at; Hard-pool layouts also serve Elite.
std::vector<Tier> TiersOfPool(Tier pool) {
  // CheckHeader wants a configuration for each tier returned here, so a Hard layout needs both a
  // Hard and an Elite one.
  if (pool == Tier::Hard) return {Tier::Hard, Tier::Elite};
  return {pool};
}

constexpr int kMaxGridCells = 128;  // along each side
constexpr const char* kKeywords = "layout, comment, cell, pool, healthpacks, config, wave, grid";
constexpr const char* kWaveKeys = "delay, interval, break, points, mandatory, random, base, squad, patrol, fight";

// Holds the state of a single parse. Run moves the layout and the errors out at its end, so an
// instance is good for one call.
class Parser {
 public:
  Parser(const std::string& file, const std::set<std::string>& enemyKinds) : enemyKinds_(enemyKinds) {
    layout_.file = file;
  }

  LayoutParse Run(std::string_view text) {
    std::vector<std::string_view> lines = SplitLines(text);
    std::size_t index = 0;
    // The index still steps on after the 'grid' line has set gridSeen_, so ReadGrid starts at the
    // line below it.
    for (; index < lines.size() && !gridSeen_; ++index) HeaderLine(static_cast<int>(index) + 1, lines[index]);
    if (gridSeen_) ReadGrid(lines, index);
    CheckHeader();
    // The rows are empty when there is no grid and also when ReadGrid refused its size; the checks
    // below would then only add follow-on errors.
    if (!layout_.rows.empty()) {
      CheckGrid();
      CheckWaves();
    }
    LayoutParse result;
    result.errors = std::move(errors_);
    // Tests the moved-to list, because errors_ has just been emptied into it. A layout with even
    // one error is not handed out.
    if (result.errors.empty()) result.layout = std::move(layout_);
    return result;
  }

 private:
  static std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The <= lets a text that ends in a newline give one last empty line, and an empty text give a
    // single empty line. ReadGrid drops such lines at the end of the grid.
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      // Takes off the carriage return of Windows line ends, which would otherwise count as a cell
      // at the end of each grid row.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines.push_back(line);
      start = end + 1;
    }
    return lines;
  }

  void Error(int line, int column, std::string reason) {
    std::string where = column > 0 ? fmt::format("line {}, column {}", line, column) : fmt::format("line {}", line);
    errors_.Add(layout_.file, line > 0 ? std::move(where) : std::string(), std::move(reason));
  }

  // A keyword given twice is reported at its second line.
  bool FirstTime(const Token& keyword, int line) {
    // emplace keeps the first entry, so the message can name the first line. The keyword is noted
    // before its value is checked, so a bad value does not also lead CheckHeader to report the
    // line as missing.
    auto [it, inserted] = keyLines_.emplace(keyword.text, line);
    if (!inserted)
      Error(line, keyword.column, fmt::format("'{}' is given twice (first on line {})", keyword.text, it->second));
    return inserted;
  }

  bool ExpectArguments(const std::vector<Token>& tokens, int line, std::size_t count, const char* what) {
    if (tokens.size() == count + 1) return true;
    // Points at the first word too many, or at the keyword when words are missing: for "cell 2 3"
    // that is the 3.
    const int column = tokens.size() > count + 1 ? tokens[count + 1].column : tokens[0].column;
    Error(line, column, fmt::format("'{}' takes {}", tokens[0].text, what));
    return false;
  }

  void HeaderLine(int line, std::string_view raw) {
    const std::vector<Token> tokens = Tokenise(raw);
    // Blank lines and lines with only a comment have no tokens.
    if (tokens.empty()) return;
    const Token& keyword = tokens[0];
    const std::string& key = keyword.text;
    if (key == "layout") {
      // A repeated keyword stops here with one error, and the first value stands.
      if (!FirstTime(keyword, line) || !ExpectArguments(tokens, line, 1, "one name")) return;
      LayoutName(tokens[1], line);
    } else if (key == "comment") {
      if (!FirstTime(keyword, line)) return;
      // Text that begins with "//" counts as missing, since Tokenise has already dropped it.
      if (tokens.size() < 2) return Error(line, keyword.column, "'comment' takes a line of text");
      // The rest of the raw line, comment markers included: it is prose, not tokens.
      std::string_view text = raw.substr(static_cast<std::size_t>(tokens[1].column) - 1);
      while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
      layout_.comment = std::string(text);
    } else if (key == "cell") {
      if (!FirstTime(keyword, line) || !ExpectArguments(tokens, line, 1, "the cell size in metres")) return;
      const std::optional<float> size = ParseFloat(tokens[1].text);
      // The empty case is tested first, so the value is read only when there is one.
      if (!size || *size < 0.5f || *size > 10.0f)
        return Error(line, tokens[1].column,
                     fmt::format("'{}' is not a cell size (metres, 0.5 to 10)", tokens[1].text));
      layout_.cellSize = *size;
    } else if (key == "pool") {
      if (!FirstTime(keyword, line) || !ExpectArguments(tokens, line, 1, "one of Easy, Medium, Hard")) return;
      const std::optional<Tier> tier = ParseTier(tokens[1].text);
      if (!tier || *tier == Tier::Elite)
        return Error(line, tokens[1].column,
                     fmt::format("'{}' is not a level pool (one of Easy, Medium, Hard; Hard also serves Elite)",
                                 tokens[1].text));
      layout_.pool = *tier;
      poolLine_ = line;
    } else if (key == "healthpacks") {
      if (!FirstTime(keyword, line) || !ExpectArguments(tokens, line, 1, "the number of health packs to activate"))
        return;
      const std::optional<int> count = ParseInt(tokens[1].text);
      if (!count || *count < 0)
        return Error(line, tokens[1].column,
                     fmt::format("'{}' is not a number of health packs (a whole number, 0 or more)", tokens[1].text));
      layout_.healthPacks = *count;
      // Kept so that CheckGrid can point back here when the grid has too few spots.
      layout_.healthPacksLine = line;
    } else if (key == "config") {
      // Not passed through FirstTime, because a layout may have several configurations, even for
      // the same tier.
      if (!ExpectArguments(tokens, line, 1, "a tier (Easy, Medium, Hard or Elite)")) return;
      const std::optional<Tier> tier = ParseTier(tokens[1].text);
      if (!tier)
        Error(line, tokens[1].column,
              fmt::format("'{}' is not a tier (one of Easy, Medium, Hard, Elite)", tokens[1].text));
      // A configuration with a bad tier still collects its waves, so they are not reported as
      // belonging to none; its tier is not checked against the pool.
      layout_.configurations.push_back({line, tier.value_or(layout_.pool), {}});
      // Column 0 marks a tier that could not be read, and CheckHeader then skips its pool test.
      // This list must grow together with the configurations, since both are read with the same
      // index.
      configColumns_.push_back(tier ? tokens[1].column : 0);
    } else if (key == "wave") {
      WaveLine(tokens, line);
    } else if (key == "grid") {
      if (!ExpectArguments(tokens, line, 0, "nothing; the grid starts on the next line")) return;
      // Ends the header loop in Run; everything below this line is grid.
      gridSeen_ = true;
      layout_.gridLine = line + 1;
    } else {
      Error(line, keyword.column, fmt::format("unknown keyword '{}' (one of {})", key, kKeywords));
    }
  }

  void LayoutName(const Token& name, int line) {
    if (!IsName(name.text))
      return Error(line, name.column,
                   fmt::format("'{}' is not a layout name (a letter, then letters and digits)", name.text));
    // For "levels/layouts/Crossfire.txt" the stem is "Crossfire", and the name has to match it
    // exactly.
    const std::string stem = std::filesystem::path(layout_.file).stem().string();
    if (name.text != stem)
      return Error(line, name.column,
                   fmt::format("the layout '{}' must be in a file named {}.txt", name.text, name.text));
    layout_.name = name.text;
  }

  // "Kind" or "Kind*N": N copies of the kind.
  void EnemyList(const std::vector<Token>& values, int line, std::vector<Layout::Enemy>& out) {
    for (const Token& value : values) {
      std::string kind = value.text;
      int count = 1;
      // "Kind*3" is cut at the star into the kind and the count 3, and gives three entries that
      // share one column. A bad entry is skipped and the rest are still read.
      if (const std::size_t star = kind.find('*'); star != std::string::npos) {
        const std::optional<int> n = ParseInt(kind.substr(star + 1));
        if (!n || *n < 1 || *n > 20) {
          // Points at the count, just past the star: for "Kind*0" at column 20 the star is at 24
          // and the error at 25.
          Error(line, value.column + static_cast<int>(star) + 1,
                fmt::format("'{}' is not a count of enemies (1 to 20)", kind.substr(star + 1)));
          continue;
        }
        count = *n;
        kind.resize(star);
      }
      // Looked up after the count is cut off, as the set holds bare kinds.
      if (!enemyKinds_.contains(kind)) {
        Error(line, value.column,
              fmt::format("no enemy template '{}' (templates/enemies/{}.json does not exist)", kind, kind));
        continue;
      }
      for (int i = 0; i < count; ++i) out.push_back({kind, value.column});
    }
  }

  void WaveLine(const std::vector<Token>& tokens, int line) {
    if (layout_.configurations.empty())
      return Error(line, tokens[0].column, "a wave belongs to a configuration: put a 'config <tier>' line before it");
    // Compared after the loop to tell whether this line added errors of its own.
    const std::size_t errorsBefore = errors_.size();
    Layout::Wave wave;
    wave.line = line;
    // Each key takes the tokens up to the next key.
    std::map<std::string, int> seen;
    std::size_t i = 1;
    while (i < tokens.size()) {
      const Token& key = tokens[i];
      // In "wave points 1 2 base 3" the key 'points' takes 1 and 2 and stops at 'base'. An unknown
      // key takes the words after it in the same way, so it is reported once and not word by word.
      std::size_t end = i + 1;
      while (end < tokens.size() && !IsWaveKey(tokens[end].text)) ++end;
      const std::vector<Token> values(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                      tokens.begin() + static_cast<std::ptrdiff_t>(end));
      // Moved on before the checks, so that each continue below goes to the next key.
      i = end;
      if (!IsWaveKey(key.text)) {
        Error(line, key.column, fmt::format("unknown wave key '{}' (one of {})", key.text, kWaveKeys));
        continue;
      }
      if (auto [it, inserted] = seen.emplace(key.text, key.column); !inserted) {
        Error(line, key.column, fmt::format("the wave gives '{}' twice", key.text));
        continue;
      }
      if (values.empty()) {
        Error(line, key.column, fmt::format("'{}' needs a value", key.text));
        continue;
      }
      WaveValue(wave, key, values, line);
    }
    // The rules between keys are checked only on a line whose values all read.
    if (errors_.size() == errorsBefore) {
      if (wave.spawnPoints.empty()) Error(line, tokens[0].column, "a wave needs spawn points ('points 1 2 ...')");
      // A count above 0 can only come from a 'base' key, so seen holds its column for the message.
      if (wave.baseRandomEnemies > 0 && wave.random.empty())
        Error(line, seen["base"],
              "a wave with random enemies ('base' above 0) needs a 'random' pool to draw them from");
      if (wave.mandatory.empty() && wave.baseRandomEnemies == 0)
        Error(line, tokens[0].column,
              "the wave has no enemies: give 'mandatory' enemies, or a 'random' pool and 'base'");
    }
    // Added even when the line had errors, so that CheckHeader does not also call the
    // configuration empty.
    layout_.configurations.back().waves.push_back(std::move(wave));
  }

  static bool IsWaveKey(const std::string& text) {
    return text == "delay" || text == "interval" || text == "break" || text == "points" || text == "mandatory" ||
           text == "random" || text == "base" || text == "squad" || text == "patrol" || text == "fight";
  }

  // Expects at least one value, which WaveLine has checked. A value is stored only after it passes
  // its range, so a refused one leaves the wave's default.
  void WaveValue(Layout::Wave& wave, const Token& key, const std::vector<Token>& values, int line) {
    constexpr int kMaxSquad = 20;
    const bool list = key.text == "points" || key.text == "mandatory" || key.text == "random";
    if (!list && values.size() > 1) return Error(line, values[1].column, fmt::format("'{}' takes one value", key.text));
    const Token& value = values[0];
    if (key.text == "delay" || key.text == "break" || key.text == "base") {
      const std::optional<int> n = ParseInt(value.text);
      if (!n || *n < 0 || *n > 600)
        return Error(line, value.column, fmt::format("'{}' is not a whole number from 0 to 600", value.text));
      (key.text == "delay" ? wave.initialDelay : key.text == "break" ? wave.breakEvery : wave.baseRandomEnemies) = *n;
    } else if (key.text == "interval") {
      const std::optional<float> s = ParseFloat(value.text);
      if (!s || *s < 0.0f || *s > 60.0f)
        return Error(line, value.column,
                     fmt::format("'{}' is not a time between spawns (seconds, 0 to 60)", value.text));
      wave.timeBetweenSpawns = *s;
    } else if (key.text == "squad") {
      const std::optional<int> n = ParseInt(value.text);
      if (!n || *n < 0 || *n > kMaxSquad)
        return Error(line, value.column,
                     fmt::format("'{}' is not a squad size (a whole number from 0 to {})", value.text, kMaxSquad));
      wave.squadSize = *n;
    } else if (key.text == "patrol") {
      const std::optional<float> s = ParseFloat(value.text);
      if (!s || *s < 0.0f || *s > 60.0f)
        return Error(line, value.column, fmt::format("'{}' is not a patrol time (seconds, 0 to 60)", value.text));
      wave.patrolSeconds = *s;
    } else if (key.text == "fight") {
      if (value.text != "cautious" && value.text != "standard")
        return Error(line, value.column, fmt::format("'{}' is not a way to fight (cautious or standard)", value.text));
      // 'standard' gives the same result as leaving the key out.
      wave.cautiousAttack = value.text == "cautious";
    } else if (key.text == "points") {
      for (const Token& point : values) {
        if (point.text.size() != 1 || !cell::IsSpawnPoint(point.text[0])) {
          Error(line, point.column, fmt::format("'{}' is not a spawn point label (a digit 1 to 9)", point.text));
          continue;
        }
        // A label may be repeated: "points 1 1 2" keeps three entries in that order.
        wave.spawnPoints.push_back({point.text[0], point.column});
      }
    } else {
      EnemyList(values, line, key.text == "mandatory" ? wave.mandatory : wave.random);
    }
  }

  void ReadGrid(const std::vector<std::string_view>& lines, std::size_t first) {
    // Only blank lines at the end are dropped. Those above or between the rows stay and become
    // rows of void, which keeps row numbers in step with file lines.
    std::size_t last = lines.size();
    while (last > first && lines[last - 1].find_first_not_of(' ') == std::string_view::npos) --last;
    for (std::size_t i = first; i < last; ++i) layout_.rows.emplace_back(lines[i]);
    if (layout_.rows.empty()) return Error(layout_.gridLine - 1, 0, "the grid is empty");
    for (const std::string& row : layout_.rows) layout_.width = std::max(layout_.width, static_cast<int>(row.size()));
    layout_.height = static_cast<int>(layout_.rows.size());
    if (layout_.width > kMaxGridCells || layout_.height > kMaxGridCells) {
      Error(layout_.gridLine - 1, 0,
            fmt::format("the grid is {} x {} cells; at most {} x {}", layout_.width, layout_.height, kMaxGridCells,
                        kMaxGridCells));
      // Empty rows make Run skip the grid and wave checks for a grid that is too large.
      layout_.rows.clear();
      return;
    }
    // Layout::At checks against width and not against the row's own length, so every row has to be
    // padded to it.
    for (std::string& row : layout_.rows) row.resize(static_cast<std::size_t>(layout_.width), cell::kVoid);
  }

  void CheckHeader() {
    struct Required {
      const char* key;
      const char* what;
    };
    // A line that is present with a bad value counts as given, since keyLines_ holds it already.
    for (const Required& r : {Required{"layout", "'layout <Name>'"}, Required{"cell", "'cell <metres>'"},
                              Required{"pool", "'pool <Easy|Medium|Hard>'"}}) {
      if (!keyLines_.contains(r.key)) Error(0, 0, fmt::format("the header has no {} line", r.what));
    }
    if (!gridSeen_) Error(0, 0, "the layout has no 'grid' line");
    // Configurations: one or more for each tier the pool is played at, and for no other.
    const std::vector<Tier> tiers = TiersOfPool(layout_.pool);
    for (std::size_t i = 0; i < layout_.configurations.size(); ++i) {
      const Layout::Configuration& config = layout_.configurations[i];
      if (configColumns_[i] > 0 && std::find(tiers.begin(), tiers.end(), config.tier) == tiers.end())
        Error(config.line, configColumns_[i],
              fmt::format("the {} pool is never played at {}", TierName(layout_.pool), TierName(config.tier)));
      if (config.waves.empty()) Error(config.line, 0, "the configuration has no waves");
    }
    // Without a 'pool' line the pool is only the default, so no configuration is demanded for its
    // tiers.
    if (!keyLines_.contains("pool")) return;
    for (Tier tier : tiers) {
      // One configuration is enough for a tier. A Hard layout with only 'config Hard' is asked for
      // an Elite one.
      const bool found = std::any_of(layout_.configurations.begin(), layout_.configurations.end(),
                                     [tier](const Layout::Configuration& c) { return c.tier == tier; });
      if (!found)
        Error(poolLine_, 0,
              fmt::format("the {} pool is played at {}: add a 'config {}' with its waves", TierName(layout_.pool),
                          TierName(tier), TierName(tier)));
    }
  }

  void CheckGrid() {
    int players = 0;
    int rooms = 0;
    int coverSpots = 0;
    int healthPackSpots = 0;
    std::map<char, int> spawnRows;
    for (int r = 0; r < layout_.height; ++r) {
      const int line = layout_.gridLine + r;
      for (int c = 0; c < layout_.width; ++c) {
        const char ch = layout_.At(c, r);
        // Tested before the unknown cells so that the message can say what to use instead.
        if (ch == '\t') {
          Error(line, c + 1, "a tab is not a cell; use spaces for cells outside the arena");
          continue;
        }
        if (!IsKnownCell(ch)) {
          Error(line, c + 1, fmt::format("'{}' is not a layout cell (see levels/README.md)", ch));
          continue;
        }
        // The count goes up at every start, so after the loop it also tells none from exactly one.
        if (ch == cell::kPlayerStart && ++players > 1) Error(line, c + 1, "a second player start; a layout has one");
        if (ch == cell::kRoomCentre) ++rooms;
        if (ch == cell::kCoverSpot) ++coverSpots;
        if (ch == cell::kHealthPackSpot) ++healthPackSpots;
        // emplace keeps the first line for the message, and the size of the map is the number of
        // different labels, which the minimum below is tested against.
        if (cell::IsSpawnPoint(ch) && !spawnRows.emplace(ch, line).second)
          Error(line, c + 1, fmt::format("spawn point {} is already on line {}", ch, spawnRows[ch]));
        if (cell::IsOpen(ch) && !Enclosed(c, r))
          Error(line, c + 1, "open floor at the arena's edge: enclose the arena with walls ('#')");
      }
    }
    // Problems of the grid as a whole are reported at the 'grid' line, one above the first row.
    const int gridLine = layout_.gridLine - 1;
    if (players == 0) Error(gridLine, 0, "the grid has no player start ('P')");
    if (static_cast<int>(spawnRows.size()) < kMinSpawnPoints)
      Error(gridLine, 0,
            fmt::format("the grid has {} spawn points; an arena needs at least {} ('1' to '9')", spawnRows.size(),
                        kMinSpawnPoints));
    if (rooms == 0) Error(gridLine, 0, "the grid has no room centre ('R'); the flank search needs room volumes");
    if (coverSpots == 0) Error(gridLine, 0, "the grid has no cover spot ('C')");
    if (layout_.healthPacks > healthPackSpots)
      Error(layout_.healthPacksLine, 0,
            fmt::format("'healthpacks {}' asks for more health packs than the grid's {} health-pack spots ('+')",
                        layout_.healthPacks, healthPackSpots));
    // The distances need one clear starting point, so they are skipped when there is no start or
    // more than one.
    if (players == 1) CheckSpawnDistances();
    // Zone rows and columns count from 0. Row 0 is on gridLine itself, while the column needs the
    // + 1.
    for (const KeepClearProblem& problem : FindKeepClearZones(layout_).problems)
      Error(layout_.gridLine + problem.row, problem.column + 1, problem.reason);
  }

  // Looks at the four side neighbours, each of which has to be inside the grid and not void;
  // diagonal ones do not count. Other open floor is fine as a neighbour, so only the outer cells
  // need walls or cover.
  bool Enclosed(int c, int r) const {
    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : kSteps) {
      const int nc = c + step[0];
      const int nr = r + step[1];
      if (nc < 0 || nr < 0 || nc >= layout_.width || nr >= layout_.height) return false;
      if (layout_.At(nc, nr) == cell::kVoid) return false;
    }
    return true;
  }

  // Relies on CheckGrid having found exactly one player start.
  void CheckSpawnDistances() {
    glm::vec3 start{0.0f};
    for (int r = 0; r < layout_.height; ++r)
      for (int c = 0; c < layout_.width; ++c)
        if (layout_.At(c, r) == cell::kPlayerStart) start = layout_.CellCentre(c, r);
    for (int r = 0; r < layout_.height; ++r) {
      for (int c = 0; c < layout_.width; ++c) {
        const char ch = layout_.At(c, r);
        if (!cell::IsSpawnPoint(ch)) continue;
        // Measured between cell centres. With 2 m cells a point 3 columns and 3 rows away is 8.5 m
        // off and refused, while 4 columns and 3 rows make 10 m and pass.
        const glm::vec3 d = layout_.CellCentre(c, r) - start;
        const float distance = std::sqrt(d.x * d.x + d.z * d.z);
        // A point at exactly the safe distance is accepted.
        if (distance < kSpawnSafeDistance)
          Error(layout_.gridLine + r, c + 1,
                fmt::format("spawn point {} is {:.1f} m from the player start; keep it at least {:g} m away", ch,
                            distance, kSpawnSafeDistance));
      }
    }
  }

  // Every spawn point a wave names must be in the grid.
  void CheckWaves() {
    // Gathered once from the whole grid, so each wave's labels need only a lookup.
    std::set<char> labels;
    for (const std::string& row : layout_.rows)
      for (char ch : row)
        if (cell::IsSpawnPoint(ch)) labels.insert(ch);
    for (const Layout::Configuration& config : layout_.configurations)
      for (const Layout::Wave& wave : config.waves)
        for (const Layout::SpawnRef& point : wave.spawnPoints)
          if (!labels.contains(point.label))
            Error(wave.line, point.column, fmt::format("the grid has no spawn point {}", point.label));
  }

  // A reference to the caller's set, which has to outlive the parser.
  const std::set<std::string>& enemyKinds_;
  Layout layout_;
  engine::ContentErrors errors_;
  std::map<std::string, int> keyLines_;  // header keyword -> its first line
  std::vector<int> configColumns_;       // column of each configuration's tier
  bool gridSeen_ = false;
  int poolLine_ = 0;
};

}  // namespace

// Each call builds its own parser, so nothing carries over from one file to the next. The text and
// the set of kinds are needed only during the call, as the layout keeps its own copies of rows and
// names.
LayoutParse ParseLayout(std::string_view text, const std::string& file, const std::set<std::string>& enemyKinds) {
  return Parser(file, enemyKinds).Run(text);
}

}  // namespace blockout
