#pragma once
// Writes JSON the way the hand-written content is laid out: two-space indents, members in
// insertion order, and any object or array whose one-line form fits in the line width kept on
// one line ("position": [1, 0, -4.5]). The output is a pure function of the document, so a
// generated file changes only when its content does.
#include <nlohmann/json.hpp>
#include <string>

namespace blockout {

inline constexpr int kJsonLineWidth = 120;

// The document as text, ending with a newline.
std::string WriteJson(const nlohmann::ordered_json& document);

// A number for generated content: rounded to millimetres (thousandths), and an integer when it
// is a whole number, so that 1.1 / 2 reads "0.55" and 4.0 reads "4".
nlohmann::ordered_json Number(double value);

}  // namespace blockout
