#pragma once
// The argument of a call by method name: nothing, or one value of a basic type.
#include <string>
#include <variant>

namespace engine {

using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

enum class ArgKind { None, Bool, Int, Float, String };

inline ArgKind KindOf(const MethodArg& arg) { return static_cast<ArgKind>(arg.index()); }
const char* ArgKindName(ArgKind kind);

}  // namespace engine
