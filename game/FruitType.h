#pragma once
#include <string>

namespace ZK::Fruit::Vimble {

// The eleven fruit kinds, smallest first. Two of the last kind merge into nothing.
enum class FruitType : int { A1 = 1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11 };

constexpr FruitType kLastFruitType = FruitType::A11;

inline bool IsFruitType(int pValue) { return pValue >= 1 && pValue <= static_cast<int>(kLastFruitType); }
// "A1" … "A11".
inline std::string FruitTypeName(FruitType pType) { return "A" + std::to_string(static_cast<int>(pType)); }

} // namespace ZK::Fruit::Vimble
