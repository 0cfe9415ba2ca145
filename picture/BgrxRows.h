#pragma once

#include <cstddef>
#include <cstdint>

namespace kv {

// Copies a row of 32-bit blue-green-red-unused pixels (as screen copies come) into 24-bit
// blue-green-red ones, dropping the fourth byte.
void BgrxRowToBgr(const uint8_t* bgrx, uint8_t* bgr, std::size_t pixels);

}  // namespace kv
