#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace strandelia::bytescan {

// Track files are scanned eight bytes at a time: a call to memchr per short field or line
// costs more than the search itself.

using Word = uint64_t;

constexpr Word kOnes = 0x0101010101010101ull;
constexpr Word kHighBits = 0x8080808080808080ull;
constexpr Word kLowBits = 0x7F7F7F7F7F7F7F7Full;

inline Word Load(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The high bit of every byte of word that equals byte, and no other bit. Exact per byte: no
// carry crosses from one byte into the next.
inline Word Matches(Word word, char byte) {
  const Word x = word ^ (kOnes * static_cast<unsigned char>(byte));
  return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}

// Offset in memory order of the first byte marked in a non-zero mask.
inline size_t FirstMarked(Word mask) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<size_t>(std::countr_zero(mask)) / 8;
  } else {
    return static_cast<size_t>(std::countl_zero(mask)) / 8;
  }
}

// The mask without the byte FirstMarked reports.
inline Word WithoutFirst(Word mask) {
  if constexpr (std::endian::native == std::endian::little) {
    return mask & (mask - 1);
  } else {
    return mask & ~(Word{1} << (63 - std::countl_zero(mask)));
  }
}

// Offset of the first CR or LF in text[from, size), or size when there is none.
inline size_t FindLineBreak(const char* text, size_t from, size_t size) {
  size_t at = from;
#if defined(__SSE2__)
  // Sixteen bytes a step: most lines are done in two or three.
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; at + 16 <= size; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    const int mask =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
    if (mask != 0) return at + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(mask)));
  }
#endif
  for (; at + sizeof(Word) <= size; at += sizeof(Word)) {
    const Word word = Load(text + at);
    const Word mask = Matches(word, '\n') | Matches(word, '\r');
    if (mask != 0) return at + FirstMarked(mask);
  }
  while (at < size && text[at] != '\n' && text[at] != '\r') ++at;
  return at;
}

}  // namespace strandelia::bytescan
