#pragma once
// WeaponContentChecks: the weapon content faults that play would only show as guns that never
// hit, never stop or never reload, reported by the content validator at the field at fault:
//  - every tag of DamagableTags must be carried by an object of the content that can take
//    damage (has a health component) on a layer the weapon sweeps for receivers (the healing
//    gun, which fires no ray, may name none);
//  - every mask must name a layer and leave out the Flank and Pickup layers, whose trigger
//    volumes the queries would see and stop on;
//  - a reloadable gun needs an AmmoModule (without one a reload would fill its magazine with
//    the -1 a missing reserve reports) and a magazine that shots use up;
//  - an impact effect must go back to the object pool and carry no collider;
//  - spread, range, reload time, fire rate and the shotgun's falloff must be in order, and
//    every weapon needs a firing origin.
// A weapon defined in a file is reported there; a weapon that a file takes from a template is
// reported in the template, and in the file only for what that file's overrides changed.
namespace engine {
class ContentValidator;
}

class WeaponContentChecks {
 public:
  // Adds the checks to `validator`.
  static void Install(engine::ContentValidator& validator);
};
