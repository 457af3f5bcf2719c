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

// How many bytes a mask marks. Without a population count instruction in the target,
// std::popcount calls a library routine.
inline size_t MarkedCount(Word mask) {
  return static_cast<size_t>(((mask >> 7) * kOnes) >> 56);
}

// Offset in memory order of the last byte marked in a non-zero mask.
inline size_t LastMarked(Word mask) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<size_t>(63 - std::countl_zero(mask)) / 8;
  } else {
    return static_cast<size_t>(63 - std::countr_zero(mask)) / 8;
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

// Whether any byte of text[0, size) has its high bit set: false for ASCII.
inline bool AnyHighBit(const char* text, size_t size) {
  size_t i = 0;
  for (; i + sizeof(Word) <= size; i += sizeof(Word)) {
    if ((Load(text + i) & kHighBits) != 0) return true;
  }
  for (; i < size; ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return true;
  }
  return false;
}

// Offset of the first CR or LF in text[from, size), or size when there is none. Where a NUL ends
// a line too (kNulEnds), the first CR, LF or NUL.
template <bool kNulEnds = false>
inline size_t FindLineBreak(const char* text, size_t from, size_t size) {
  size_t at = from;
#if defined(__SSE2__)
  // Sixteen bytes a step: most lines are done in two or three.
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; at + 16 <= size; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr));
    if constexpr (kNulEnds) ends = _mm_or_si128(ends, _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
    const int mask = _mm_movemask_epi8(ends);
    if (mask != 0) return at + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(mask)));
  }
#endif
  for (; at + sizeof(Word) <= size; at += sizeof(Word)) {
    const Word word = Load(text + at);
    Word mask = Matches(word, '\n') | Matches(word, '\r');
    if constexpr (kNulEnds) mask |= Matches(word, '\0');
    if (mask != 0) return at + FirstMarked(mask);
  }
  while (at < size && text[at] != '\n' && text[at] != '\r' && (!kNulEnds || text[at] != '\0')) {
    ++at;
  }
  return at;
}

// Offset of the last CR or LF in text[from, size), or size when there is none.
inline size_t FindLastLineBreak(const char* text, size_t from, size_t size) {
  size_t at = size;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; at >= from + 16; at -= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at - 16));
    const int mask =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
    if (mask != 0)
      return at - 1 - static_cast<size_t>(std::countl_zero(static_cast<unsigned>(mask)) - 16);
  }
#endif
  while (at > from) {
    --at;
    if (text[at] == '\n' || text[at] == '\r') return at;
  }
  return size;
}

// Offset of the first NUL byte in text[0, size), or size when there is none; high tells whether
// any byte of the whole text has its high bit set. One pass over the text for both.
inline size_t FindNulNotingHighBits(const char* text, size_t size, bool& high) {
  size_t nul = size;
  size_t at = 0;
#if defined(__SSE2__)
  __m128i highBits = _mm_setzero_si128();
  const __m128i zero = _mm_setzero_si128();
  for (; at + 64 <= size; at += 64) {
    const auto* block = reinterpret_cast<const __m128i*>(text + at);
    const __m128i a = _mm_loadu_si128(block);
    const __m128i b = _mm_loadu_si128(block + 1);
    const __m128i c = _mm_loadu_si128(block + 2);
    const __m128i d = _mm_loadu_si128(block + 3);
    highBits = _mm_or_si128(highBits, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
    const __m128i zeros =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, zero), _mm_cmpeq_epi8(b, zero)),
                     _mm_or_si128(_mm_cmpeq_epi8(c, zero), _mm_cmpeq_epi8(d, zero)));
    if (nul == size && _mm_movemask_epi8(zeros) != 0) {
      nul = at + static_cast<size_t>(static_cast<const char*>(std::memchr(text + at, 0, 64)) -
                                     (text + at));
    }
  }
  high = _mm_movemask_epi8(highBits) != 0;
#else
  high = false;
#endif
  for (; at < size; ++at) {
    if (text[at] == '\0' && nul == size) nul = at;
    if (static_cast<unsigned char>(text[at]) >= 0x80) high = true;
  }
  return nul;
}

// Decimal digits eight bytes at a time, on little-endian machines: a loop per digit mispredicts
// its end at nearly every number, as numbers vary in length.
constexpr bool kWordDigits = std::endian::native == std::endian::little;

// How many of the eight bytes at text are decimal digits before the first that is not (8 when
// all are).
inline int LeadingDigitCount(const char* text) {
  static_assert(kWordDigits);
  constexpr Word kHighNibbles = 0xF0F0F0F0F0F0F0F0ull;
  constexpr Word kThrees = 0x3030303030303030ull;
  const Word word = Load(text);
  // A digit has 3 as its high nibble, and so has the digit plus 6. A carry out of a byte above
  // 0xF9 only reaches bytes after that one, which is no digit itself.
  const Word notDigit =
      ((word & kHighNibbles) ^ kThrees) | (((word + 6 * kOnes) & kHighNibbles) ^ kThrees);
  const Word marked = (((notDigit & kLowBits) + kLowBits) | notDigit) & kHighBits;
  return marked == 0 ? 8 : std::countr_zero(marked) / 8;
}

// The value of the count (1 to 8) decimal digits at text, eight bytes being readable there.
inline uint32_t DigitsValue(const char* text, int count) {
  static_assert(kWordDigits);
  // The digits move to the top of the word: the bytes after them fall out, borrows included,
  // and zeros come in before them.
  Word word = (Load(text) - 0x3030303030303030ull) << (8 * (8 - count));
  word = word * 10 + (word >> 8);
  word = ((word & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) +
          ((word >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >>
         32;
  return static_cast<uint32_t>(word);
}

}  // namespace strandelia::bytescan
