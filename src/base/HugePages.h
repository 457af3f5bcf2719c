#pragma once

#include <cstddef>

namespace strandelia {

// Asks for huge pages for a large buffer not yet written: its first writes then fault once per
// 2 MB instead of once per 4 KB. Buffers under 8 MB are left as they are.
void AdviseHugePages(void* data, size_t size);

}  // namespace strandelia
