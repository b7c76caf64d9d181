#pragma once
// Load-time checks of record types: after a file's references are resolved, every value of a
// checked record type read from it is checked, and a problem is reported at that value's
// pointer; the file then does not load. Modules register checks for records whose rules the
// field types cannot express (a UI binding's method must exist on its target, a range must be
// ordered).
//
//   RecordCheckRegistry::Global().Add<UiBinding>([](const UiBinding& b) { return b.Problem(); });
//
// Registration happens before any content loads; lookups afterwards are read-only.
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

class RecordCheckRegistry {
 public:
  // Why a record value is wrong, or nullopt when it is fine.
  using Check = std::function<std::optional<std::string>(const void* record)>;

  template <typename T>
  void Add(std::function<std::optional<std::string>(const T&)> check) {
    checks_[typeid(T)] = [check = std::move(check)](const void* record) { return check(*static_cast<const T*>(record)); };
  }
  // The check of record type `type`, or nullptr.
  const Check* Find(std::type_index type) const {
    auto it = checks_.find(type);
    return it == checks_.end() ? nullptr : &it->second;
  }
  bool empty() const { return checks_.empty(); }

  // The checks the program's modules register at start-up.
  static RecordCheckRegistry& Global() {
    static RecordCheckRegistry registry;
    return registry;
  }

 private:
  std::unordered_map<std::type_index, Check> checks_;
};

}  // namespace engine
