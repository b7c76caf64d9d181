#pragma once
// IDamagable: what a weapon hands a hit to. Weapons ask the struck collider's object for this
// interface; every implementation is a component, so a Ref<IDamagable> reads as empty once the
// receiver is destroyed.
struct Damage;

class IDamagable {
 public:
  virtual ~IDamagable() = default;
  // Applies the hit; returns the receiver's health afterwards (0 or below once dead).
  virtual float TakeDamage(Damage damage) = 0;
};
