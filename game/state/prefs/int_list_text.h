#pragma once

#include <string>
#include <vector>

// Integer lists as the key-value stores keep them: decimal numbers joined with ",".
namespace IntListText {
std::string Join(const std::vector<int>& numbers);
// Throws std::invalid_argument naming the piece when a piece is not a 32-bit integer.
std::vector<int> Split(const std::string& text);
}  // namespace IntListText
