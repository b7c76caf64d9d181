#pragma once
// The run's difficulty tiers, in order; Elite is the last.
namespace engine {
class TypeRegistry;
}

enum class Difficulty { Easy = 0, Medium = 1, Hard = 2, Elite = 3 };

inline constexpr Difficulty kLastDifficulty = Difficulty::Elite;

// Registers the enum's content names ("Easy", "Medium", "Hard", "Elite").
void RegisterDifficulty(engine::TypeRegistry& registry);
