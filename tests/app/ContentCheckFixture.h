#pragma once
// The content validator over content held in memory, for tests of content checks: a fixture with
// every type of the program registered, to which a test adds the checks it is about, and the
// table row of a fault injected into an otherwise complete set of files.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/RegisterAll.h"
#include "engine/content/AssetLoaderRegistry.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/MemoryContentSource.h"
#include "engine/content/RecordCheckRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace app_testing {

// Content files by path, with their text.
using Files = std::map<std::string, std::string>;

// Replaces the first `from` in `file` by `to`; fails the test when `from` is not there, so a
// fault that no longer applies cannot pass as reported.
inline void Replace(Files& files, const std::string& file, const std::string& from, const std::string& to) {
  std::string& text = files.at(file);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

inline std::unique_ptr<engine::MemoryContentSource> SourceOf(const Files& files) {
  auto source = std::make_unique<engine::MemoryContentSource>();
  for (const auto& [file, text] : files) source->Set(file, text);
  return source;
}

// A fault injected into a complete set of files, and the whole problem line it must give.
struct Fault {
  const char* name;
  std::function<void(Files&)> inject;
  const char* expected;
};

// Console logging is off while the fixture lives, so expected problems do not flood the output.
class ContentCheckFixture : public ::testing::Test {
 protected:
  ContentCheckFixture() {
    engine::SetConsoleLogging(false);
    RegisterAllTypes(registry);
  }
  ~ContentCheckFixture() override { engine::SetConsoleLogging(true); }

  engine::ContentErrors Validate(std::unique_ptr<engine::ContentSource> source) {
    return validator.Validate(registry, loaders, std::move(source), checks).errors;
  }
  engine::ContentErrors Validate(const Files& files) { return Validate(SourceOf(files)); }

  engine::TypeRegistry registry;
  engine::AssetLoaderRegistry loaders;
  engine::RecordCheckRegistry checks;
  engine::ContentValidator validator;
};

}  // namespace app_testing
