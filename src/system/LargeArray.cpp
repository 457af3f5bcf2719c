#include "system/LargeArray.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace strandelia::large_array {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// Smaller arrays come from the heap: a huge page would double them at most, but not less.
constexpr size_t kLargeBytes = kHugePage / 2;
constexpr size_t kHugeFromStart = size_t{128} << 20;

size_t Rounded(size_t bytes) {
  return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

}  // namespace

void* Map(size_t bytes, Pages pages) {
  if (bytes == 0) return nullptr;
  if (bytes < kLargeBytes) return ::operator new(bytes);
  const size_t size = Rounded(bytes);
  // One huge page more than needed, so that an aligned start can be cut out of it.
  void* raw = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const uintptr_t end = start + size + kHugePage;
  if (end > aligned + size) ::munmap(reinterpret_cast<void*>(aligned + size), end - aligned - size);
  // The first 2 MB in small pages: an array that is reserved large but filled little does not
  // take whole huge pages for it. Arrays reserved for a file of hundreds of megabytes take huge
  // pages from the start: 512 faults per array cost more there than a part-filled huge page.
  const size_t smallPart = size >= kHugeFromStart && pages == Pages::Huge ? 0 : kHugePage;
  if (pages != Pages::Small && size > smallPart) {
    ::madvise(reinterpret_cast<void*>(aligned + smallPart), size - smallPart, MADV_HUGEPAGE);
  }
  return reinterpret_cast<void*>(aligned);
}

void Unmap(void* data, size_t bytes, Pages pages) {
  if (data == nullptr) return;
  if (pages == Pages::Mapped) {
    ::munmap(data, bytes);
  } else if (bytes < kLargeBytes) {
    ::operator delete(data);
  } else {
    ::munmap(data, Rounded(bytes));
  }
}

void* MapFile(int fd, uint64_t offset, size_t bytes) {
  if (bytes == 0) return nullptr;
  void* data =
      ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, static_cast<off_t>(offset));
  return data == MAP_FAILED ? nullptr : data;
}

void Release(void* data, size_t arrayBytes, size_t from, size_t bytes) {
  if (data == nullptr || arrayBytes < kLargeBytes) return;
  const uintptr_t base = reinterpret_cast<uintptr_t>(data);
  const uintptr_t begin = (base + from + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (base + from + bytes) & ~(kHugePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

void AdviseHugePages(void* data, size_t bytes) {
  const uintptr_t base = reinterpret_cast<uintptr_t>(data);
  const uintptr_t begin = ((base + kHugePage - 1) & ~(kHugePage - 1)) + kHugePage;
  const uintptr_t end = (base + bytes) & ~(kHugePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace strandelia::large_array
