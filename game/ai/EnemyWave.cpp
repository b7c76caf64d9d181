/*
 * Turns a wave's settings into an ordered list of enemy templates and holds those settings to
 * fixed limits. GenerateWave puts the mandatory part ahead of the random draws, while Check works
 * out the same count without drawing, taking the mandatory part unscaled, so both must round
 * alike. Neither changes the wave, and Register ties the content's field names to its members.
 */
#include "game/ai/EnemyWave.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "game/ai/AIController.h"

namespace SquadAI {

std::vector<engine::Ref<AIController>> EnemyWave::GenerateWave(float difficultyMultiplier, float mandatoryMultiplier,
                                                               engine::Random& random) const {
  std::vector<engine::Ref<AIController>> queue;
  if (!mandatoryEnemies.empty()) {
    // With 3 templates and a multiplier of 1.5, 4.5 rounds to the even 4, and the modulo below
    // yields templates 0, 1, 2, 0. A multiplier under 1 drops templates from the end.
    const int count = engine::RoundToInt(static_cast<float>(mandatoryEnemies.size()) * mandatoryMultiplier);
    for (int i = 0; i < count; ++i)
      queue.push_back(mandatoryEnemies[static_cast<std::size_t>(i) % mandatoryEnemies.size()]);
  }
  // Content may leave the pool empty (the validator reports it); such a random part is skipped.
  if (!randomEnemies.empty()) {
    const int count = engine::RoundToInt(static_cast<float>(baseRandomEnemies) * difficultyMultiplier);
    const int pool = static_cast<int>(randomEnemies.size());
    for (int i = 0; i < count; ++i) queue.push_back(randomEnemies[static_cast<std::size_t>(random.Range(0, pool))]);
  }
  return queue;
}

std::optional<engine::SettingsProblem> EnemyWave::Check(float difficultyMultiplier) const {
  // Both ends are allowed, so 0 and 60 pass; NaN and infinities fail.
  const auto wait = [](float seconds) {
    return std::isfinite(seconds) && seconds >= 0.0f && seconds <= kMaxWaitSeconds;
  };
  if (!wait(timeBetweenSpawns))
    return engine::SettingsProblem{"timeBetweenSpawns",
                                   fmt::format("{} is outside 0 to {} seconds", timeBetweenSpawns, kMaxWaitSeconds)};
  if (!wait(static_cast<float>(initialDelay)))
    return engine::SettingsProblem{"initialDelay",
                                   fmt::format("{} is outside 0 to {} seconds", initialDelay, kMaxWaitSeconds)};
  // Must come before the total below, where a negative random part would offset mandatory enemies
  // and hide an oversized wave.
  if (baseRandomEnemies < 0)
    return engine::SettingsProblem{"baseRandomEnemies", fmt::format("{} is negative", baseRandomEnemies)};
  if (squadSize < 0 || squadSize > kMaxEnemies)
    return engine::SettingsProblem{"squadSize", fmt::format("{} is outside 0 to {}", squadSize, kMaxEnemies)};
  if (!wait(patrolSeconds))
    return engine::SettingsProblem{"patrolSeconds",
                                   fmt::format("{} is outside 0 to {} seconds", patrolSeconds, kMaxWaitSeconds)};
  const long long mandatory = static_cast<long long>(mandatoryEnemies.size());
  // As GenerateWave counts them (halves to even); in double, so that no count overflows.
  const long long random =
      randomEnemies.empty() ? 0 : std::llrint(static_cast<double>(baseRandomEnemies) * difficultyMultiplier);
  const long long total = mandatory + random;
  const std::string at =
      difficultyMultiplier == 1.0f ? "" : fmt::format(" at difficulty multiplier {}", difficultyMultiplier);
  // For example, 3 mandatory and 25 random at multiplier 1.5 give 3 + 38 = 41, one too many. The
  // random part is named whenever it adds enemies, even if the mandatory ones alone exceed the
  // limit.
  if (total > kMaxEnemies)
    return engine::SettingsProblem{
        random > 0 ? "baseRandomEnemies" : "mandatoryEnemies",
        fmt::format("the wave asks for {} enemies ({} mandatory, {} random{}); a wave may ask "
                    "for at most {}",
                    total, mandatory, random, at, kMaxEnemies)};
  // Either remedy is enough. A breakEvery of 0 or less never pauses, so it doesn't count: 20
  // enemies spaced 0.2 s apart fail with breakEvery 0 but pass with 12.
  const bool spaced = timeBetweenSpawns >= kMinCrowdedSpacing || (breakEvery >= 1 && breakEvery <= kCrowdedEnemies);
  if (total > kCrowdedEnemies && !spaced)
    return engine::SettingsProblem{
        "timeBetweenSpawns", fmt::format("the wave asks for {} enemies{}; above {} a wave needs at least {} s between "
                                         "spawns or a breakEvery of 1 to {}, or they all arrive at once",
                                         total, at, kCrowdedEnemies, kMinCrowdedSpacing, kCrowdedEnemies)};
  return std::nullopt;
}

// Check reports problems under these same strings, so a field renamed here must be renamed there
// too.
void EnemyWave::Register(engine::TypeRegistry& registry) {
  registry.Record<EnemyWave>("EnemyWave")
      .Field("timeBetweenSpawns", &EnemyWave::timeBetweenSpawns)
      .Field("initialDelay", &EnemyWave::initialDelay)
      .Field("breakEvery", &EnemyWave::breakEvery)
      .Field("spawnPoints", &EnemyWave::spawnPoints)
      .Field("mandatoryEnemies", &EnemyWave::mandatoryEnemies)
      .Field("randomEnemies", &EnemyWave::randomEnemies)
      .Field("baseRandomEnemies", &EnemyWave::baseRandomEnemies)
      .Field("squadSize", &EnemyWave::squadSize)
      .Field("patrolSeconds", &EnemyWave::patrolSeconds)
      .Field("cautiousAttack", &EnemyWave::cautiousAttack);
}

}  // namespace SquadAI
