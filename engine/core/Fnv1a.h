#pragma once
// 64-bit FNV-1a: small, stable across builds and platforms, and good enough to tell inputs,
// outputs and damaged files apart. Not for anything an adversary chooses.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class Fnv1a {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 0x100000001b3ULL;
    }
  }
  void Add(std::string_view text) { Add(text.data(), text.size()); }
  template <typename T>
  void AddValue(const T& value) {
    Add(&value, sizeof value);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace engine
