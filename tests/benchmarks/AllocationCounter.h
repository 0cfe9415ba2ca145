#pragma once

#include <cstdint>

namespace kv::bench {

// Number of global operator new calls made so far by the whole program.
uint64_t AllocationCount();

}  // namespace kv::bench
