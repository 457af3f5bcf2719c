#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace strandelia {

namespace large_array {
// Huge pages make filling an array fast; small ones waste nothing of an array filled little
// beside others of its kind. HugePastFirst takes small pages for the first 2 MB of any array,
// huge ones after: for one of many arrays of which only some fill far.
// Mapped arrays are pages of a file, read as they are first touched.
enum class Pages { Huge, Small, HugePastFirst, Mapped };
// Memory mapped straight from the system, in 2 MB huge pages where it can be: a first write
// then faults one page per 2 MB instead of 512, which costs more than filling it. Pages not
// yet written are not resident, so an array may be made as large as it could ever need.
void* Map(size_t bytes, Pages pages = Pages::Huge);
void Unmap(void* data, size_t bytes, Pages pages = Pages::Huge);
// bytes of the file open at fd from offset (a multiple of the page size), privately: writes stay
// in memory. Null when the system refuses.
void* MapFile(int fd, uint64_t offset, size_t bytes);
// Gives back the whole pages inside [from, from + bytes) of a mapped array; they read as zero
// if written again.
void Release(void* data, size_t arrayBytes, size_t from, size_t bytes);
// Asks for huge pages in the whole 2 MB pages of [data, data + bytes) past its first 2 MB, for
// memory from elsewhere (a reserved string) that will be written far.
void AdviseHugePages(void* data, size_t bytes);
}  // namespace large_array

// An array of trivial values of a size fixed at creation, left unfilled.
template <class T>
class LargeArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  LargeArray() = default;
  explicit LargeArray(size_t size, large_array::Pages pages = large_array::Pages::Huge)
      : fData(static_cast<T*>(large_array::Map(size * sizeof(T), pages))),
        fSize(size),
        fPages(pages) {}
  ~LargeArray() { large_array::Unmap(fData, fSize * sizeof(T), fPages); }

  // An array over size values mapped from a file by MapFile, which it unmaps in the end.
  static LargeArray FromMapping(T* data, size_t size) {
    LargeArray array;
    array.fData = data;
    array.fSize = size;
    array.fPages = large_array::Pages::Mapped;
    return array;
  }
  LargeArray(LargeArray&& other) noexcept
      : fData(other.fData), fSize(other.fSize), fPages(other.fPages) {
    other.fData = nullptr;
    other.fSize = 0;
  }
  LargeArray& operator=(LargeArray&& other) noexcept {
    if (this != &other) {
      large_array::Unmap(fData, fSize * sizeof(T), fPages);
      fData = other.fData;
      fSize = other.fSize;
      fPages = other.fPages;
      other.fData = nullptr;
      other.fSize = 0;
    }
    return *this;
  }
  LargeArray(const LargeArray&) = delete;
  LargeArray& operator=(const LargeArray&) = delete;

  // Gives back the memory of entries [from, to), which the owner no longer reads.
  void Release(size_t from, size_t to) {
    if (to > from && fPages != large_array::Pages::Mapped) {
      large_array::Release(fData, fSize * sizeof(T), from * sizeof(T), (to - from) * sizeof(T));
    }
  }

  T* get() const { return fData; }
  size_t size() const { return fSize; }
  large_array::Pages pages() const { return fPages; }
  T& operator[](size_t i) const { return fData[i]; }
  explicit operator bool() const { return fData != nullptr; }

 private:
  T* fData = nullptr;
  size_t fSize = 0;
  large_array::Pages fPages = large_array::Pages::Huge;
};

}  // namespace strandelia
