/*
 * Asks the kernel, through madvise, to back a large buffer with 2 MB pages; the madvise result is
 * ignored.
 */
#include "base/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace strandelia {

void AdviseHugePages(void* data, size_t size) {
  constexpr size_t kHugePage = size_t{2} << 20;
  if (size < 4 * kHugePage) return;
  // Rounds the start up and the end down to 2 MB boundaries, so only whole huge pages inside the
  // buffer are advised.
  const auto begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kHugePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace strandelia
