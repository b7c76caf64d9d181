#pragma once
// Outcome of loading a content record: the record, or every problem found (never both).
#include <memory>
#include <vector>

#include "engine/content/ContentErrors.h"

namespace engine {

template <typename T>
struct LoadResult {
  std::shared_ptr<const T> value;  // set when the record loaded without a problem
  ContentErrors errors;            // every problem found, in file order

  bool ok() const { return value != nullptr; }
};

}  // namespace engine
