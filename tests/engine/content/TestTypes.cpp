/*
 * Ties the C++ test types to the names content uses for them, and holds the journal that their
 * hooks write to. Registration pairs each setting name with a member pointer, so a renamed setting
 * must change both here and in the test content. The journal is one list shared by the whole
 * process, and it keeps its entries until a caller clears it.
 */
#include "TestTypes.h"

namespace engine::testing {

std::vector<std::string>& HookJournal() {
  static std::vector<std::string> journal;
  return journal;
}

void RegisterTestTypes(TypeRegistry& r, AssetLoaderRegistry& loaders) {
  r.Enum<Tier>("Tier", {{"Easy", Tier::Easy}, {"Medium", Tier::Medium}, {"Hard", Tier::Hard}, {"Elite", Tier::Elite}});
  r.Record<EnemyStats>("EnemyStats")
      .Field("speed", &EnemyStats::speed)
      .Field("cash", &EnemyStats::cash)
      .Field("displayName", &EnemyStats::displayName)
      .Field("tier", &EnemyStats::tier);
  // The elements of mandatory refer to EnemyBrain, which is registered further down, so a
  // reference field may come before its target type.
  r.Record<Wave>("Wave").Field("count", &Wave::count).Field("tier", &Wave::tier).Field("mandatory", &Wave::mandatory);
  r.Component<Marker>("Marker").Field("label", &Marker::label);
  r.Component<Health>("Health").Field("max", &Health::max).Field("invulnerable", &Health::invulnerable);
  r.Component<EnemyBrain>("EnemyBrain")
      .Field("stats", &EnemyBrain::stats)
      .Field("eyes", &EnemyBrain::eyes)
      .Field("tint", &EnemyBrain::tint)
      .Field("minimumTier", &EnemyBrain::minimumTier);
  r.Component<Spawner>("Spawner")
      .Field("waves", &Spawner::waves)
      .Field("blockers", &Spawner::blockers)
      .Field("spawnPoint", &Spawner::spawnPoint)
      .Field("door", &Spawner::door);
  r.Component<AllKinds>("AllKinds")
      .Field("flag", &AllKinds::flag)
      .Field("count", &AllKinds::count)
      .Field("speed", &AllKinds::speed)
      .Field("text", &AllKinds::text)
      .Field("v2", &AllKinds::v2)
      .Field("v3", &AllKinds::v3)
      .Field("v4", &AllKinds::v4)
      .Field("rotation", &AllKinds::rotation)
      .Field("color", &AllKinds::color)
      .Field("mask", &AllKinds::mask)
      .Field("tier", &AllKinds::tier)
      .Field("numbers", &AllKinds::numbers)
      .Field("grid", &AllKinds::grid)
      .Field("wave", &AllKinds::wave)
      .Field("waves", &AllKinds::waves)
      .Field("object", &AllKinds::object)
      .Field("anchor", &AllKinds::anchor)
      .Field("marker", &AllKinds::marker)
      .Field("other", &AllKinds::other)
      .Field("stats", &AllKinds::stats);
  r.Component<AbstractPart>("AbstractPart");
  // EnemyStats is registered twice: above as a record, which describes its fields, and here as an
  // asset type, which Asset<EnemyStats> settings point to.
  loaders.RegisterRecord<EnemyStats>("EnemyStats");
}

}  // namespace engine::testing
