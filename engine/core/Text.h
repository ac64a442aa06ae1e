#pragma once
// Text forms the game's log lines and keys are written in (numbers in their shortest
// form: 1 not 1.0, 0.5; booleans True/False).
#include <string>

namespace engine {

// Shortest text that reads back as the same float: 1 -> "1", 0.5 -> "0.5", 1e-05 -> "1E-05".
std::string FloatToString(float v);
std::string DoubleToString(double v);
inline std::string BoolToString(bool v) { return v ? "True" : "False"; }

std::string ToUpper(std::string s);  // ASCII
std::string ToLower(std::string s);  // ASCII
std::string Trim(const std::string& s);
bool Contains(const std::string& s, const std::string& part);

}  // namespace engine
