/*
 * Turns file bytes into the UTF-8 text held in memory, and turns that text back into file bytes.
 * DecodeText picks the encoding in a fixed order: a UTF-8 byte-order mark, then a UTF-16 one, then
 * valid UTF-8, and Windows-1252 for anything else. For the last two cases it hands the bytes to a
 * StreamDecoder. A StreamDecoder carries a pending odd byte and a pending high surrogate from one
 * Decode call to the next, so pieces must come in order and Finish must come once, at the end. The
 * long loops call ThrowIfInterrupted every 1,048,576 bytes, so decoding can throw Interrupted
 * partway through.
 */
#include "base/Encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/ByteScan.h"
#include "base/Interruption.h"

namespace strandelia {
namespace {

// Decoding checks for an interruption once per this many bytes: a millisecond or so.
constexpr size_t kBytesBetweenChecks = size_t{1} << 20;

// Windows-1252 bytes 0x80..0x9F; 0 marks the five undefined bytes, kept as C1 controls.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes cp as one to four bytes, chosen by its range; U+20AC, for example, gives E2 82 AC. There
// is no check for surrogates or values above U+10FFFF, so the callers here pass only code points
// they have already checked or U+FFFD.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Reads one code point of valid UTF-8 at i and advances i.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  // Applies no validation of its own, so its input must already be valid UTF-8. At a cut-off tail,
  // fewer continuation bytes are folded into the value, yet i still moves by the full length and
  // lands past the end, which ends the callers' loops.
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  // The lead byte alone sets the length: 0xF0 and up gives 4, 0xE0 and up gives 3, and anything
  // else non-ASCII gives 2. For 0xE2 the length is 3, and the mask 0x0F keeps 0x2.
  int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
  char32_t cp = b & (length == 4 ? 0x07 : length == 3 ? 0x0F : 0x1F);
  for (int k = 1; k < length && i + static_cast<size_t>(k) < s.size(); ++k) {
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
  }
  i += static_cast<size_t>(length);
  return cp;
}

// Bytes below 0x80 and code points 0xA0 to 0xFF map to the byte of the same value. Everything else
// is looked up by a linear search of the 32-entry table, so U+20AC gives 0x80.
char EncodeCp1252Char(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (size_t k = 0; k < kCp1252High.size(); ++k) {
    // A zero slot matches the C1 control of its own position, so a byte left undefined in
    // Windows-1252 that was decoded as that control comes back as the same byte. A cp of 0 can
    // never reach this test, because it has already returned above.
    if (kCp1252High[k] == cp || (kCp1252High[k] == 0 && cp == 0x80 + k)) {
      return static_cast<char>(0x80 + k);
    }
  }
  return '?';
}

// Whether bytes (fewer than four) are the unfinished start of a sequence.
bool MayStartSequence(std::string_view bytes) {
  // Accepts only what could still grow into a sequence: a lead byte from 0xC2 to 0xF4, fewer bytes
  // than that lead requires, and continuation bytes only after it. For "\xE2\x82" the length is 3,
  // which is more than 2, so the result is true.
  if (bytes.empty() || bytes.size() >= 4) return false;
  const auto b = static_cast<unsigned char>(bytes[0]);
  const size_t length = b >= 0xC2 && b <= 0xDF   ? 2
                        : b >= 0xE0 && b <= 0xEF ? 3
                        : b >= 0xF0 && b <= 0xF4 ? 4
                                                 : 0;
  if (length <= bytes.size()) return false;
  for (size_t k = 1; k < bytes.size(); ++k) {
    if ((static_cast<unsigned char>(bytes[k]) & 0xC0) != 0x80) return false;
  }
  return true;
}

}  // namespace

// Requires i < s.size(). Lone continuation bytes, 0xC0, 0xC1 and 0xF5 to 0xFF return 0 at once.
// Overlong two-byte forms are excluded by the 0xC2 lower bound, and the check at the end catches
// longer overlong forms, values above U+10FFFF and surrogates. ED A0 80, for example, builds
// 0xD800 and so returns 0.
size_t Utf8SequenceAt(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return 1;
  size_t length;
  char32_t cp;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    cp = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    cp = b & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of s gives 0 here rather than a read past the end.
  // CompleteUtf8Prefix then decides whether that tail is an unfinished sequence or an error.
  if (i + length > s.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF)) {
    return 0;
  }
  return length;
}

// Returns n when every byte is valid, the start of the tail when only an unfinished sequence
// remains, and none at the first invalid byte. For "ab\xE2\x82", the two letters pass,
// Utf8SequenceAt gives 0 at position 2, and MayStartSequence accepts the two remaining bytes, so
// the result is 2.
std::optional<size_t> CompleteUtf8Prefix(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  size_t nextCheck = 0;
  while (i < n) {
    if (i >= nextCheck) {
      ThrowIfInterrupted();
      nextCheck = i + kBytesBetweenChecks;
    }
    // Most files are ASCII throughout: eight bytes at a time while no high bit is set.
    const size_t stop = std::min(n, nextCheck);
    // The word scan stops at nextCheck as well as at n, so even a long run of ASCII still reaches
    // the interruption check once per stretch of bytes.
    while (i + sizeof(bytescan::Word) <= stop &&
           (bytescan::Load(s.data() + i) & bytescan::kHighBits) == 0) {
      i += sizeof(bytescan::Word);
    }
    // Once past this point i < n, so Utf8SequenceAt has a byte to read.
    if (i == n) break;
    const size_t length = Utf8SequenceAt(s, i);
    if (length == 0) {
      // MayStartSequence is given everything from i onward and refuses four bytes or more, so only
      // a short tail at the very end can be reported as unfinished.
      if (MayStartSequence(s.substr(i))) return i;
      return std::nullopt;
    }
    i += length;
  }
  return n;
}

// An unfinished tail makes the prefix shorter than s, so it counts as invalid. An empty s is
// valid.
bool IsValidUtf8(std::string_view s) {
  return CompleteUtf8Prefix(s) == s.size();
}

StreamDecoder::StreamDecoder(TextEncoding encoding) : fEncoding(encoding) {}

// UTF-8 is appended unchecked, since DecodeText has already validated it or taken it after its
// mark. Windows-1252 needs no state between pieces; UTF-16 does.
void StreamDecoder::Decode(std::string_view bytes, std::string& out) {
  switch (fEncoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
      out.append(bytes);
      return;
    case TextEncoding::Windows1252:
      return DecodeWindows1252(bytes, out);
    case TextEncoding::Utf16LeBom:
    case TextEncoding::Utf16BeBom:
      return DecodeUtf16(bytes, out);
  }
}

// Clears both flags, so a later Decode call starts as if on a new text.
void StreamDecoder::Finish(std::string& out) {
  // A high surrogate at the end has no partner; an odd last byte is no character.
  if (fHasHigh) AppendUtf8(out, 0xFFFD);
  fHasHigh = false;
  fHasOdd = false;
}

void StreamDecoder::DecodeWindows1252(std::string_view bytes, std::string& out) {
  // Each byte grows to at most three UTF-8 bytes. The reserve adds an eighth on top as a guess for
  // the high bytes, not as a bound.
  out.reserve(out.size() + bytes.size() + bytes.size() / 8);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Checks at i equal to 0 and at every multiple of 1,048,576, so each call that has bytes
    // checks at least once.
    if (i % kBytesBetweenChecks == 0) ThrowIfInterrupted();
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
    } else if (b < 0xA0 && kCp1252High[b - 0x80] != 0) {
      AppendUtf8(out, kCp1252High[b - 0x80]);
    } else {
      AppendUtf8(out, b);
    }
  }
}

// Each unit needs two bytes, and either byte may arrive in a different call: the first one waits
// in fOdd. A pending high surrogate followed by a low one makes one code point. Followed by
// anything else, the high one becomes U+FFFD and the new unit is then handled on its own.
void StreamDecoder::DecodeUtf16(std::string_view bytes, std::string& out) {
  out.reserve(out.size() + bytes.size());
  const bool big = fEncoding == TextEncoding::Utf16BeBom;
  size_t nextCheck = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i >= nextCheck) {
      ThrowIfInterrupted();
      nextCheck = i + kBytesBetweenChecks;
    }
    if (!fHasOdd) {
      fOdd = static_cast<unsigned char>(bytes[i]);
      fHasOdd = true;
      continue;
    }
    fHasOdd = false;
    const auto b = static_cast<unsigned char>(bytes[i]);
    // Little-endian puts the low byte first, so the bytes 41 00 give 0x0041.
    const auto unit = static_cast<char16_t>(big ? (fOdd << 8) | b : (b << 8) | fOdd);
    if (fHasHigh) {
      fHasHigh = false;
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(out, 0x10000 + ((char32_t{fHigh} - 0xD800) << 10) + (unit - 0xDC00));
        continue;
      }
      AppendUtf8(out, 0xFFFD);
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      fHigh = unit;
      fHasHigh = true;
    } else {
      // A low surrogate with no high one before it becomes U+FFFD.
      AppendUtf8(out, unit >= 0xDC00 && unit <= 0xDFFF ? 0xFFFD : unit);
    }
  }
}

// Needs no Finish, because Windows-1252 decoding keeps nothing pending.
std::string DecodeWindows1252(std::string_view bytes) {
  std::string text;
  StreamDecoder(TextEncoding::Windows1252).Decode(bytes, text);
  return text;
}

// The UTF-8 mark is tested first and its text is kept without validation. Text opening with FF FE
// or FE FF is never tried as UTF-8. An empty input is valid UTF-8, so it returns empty with the
// encoding Utf8.
std::string DecodeText(std::string_view bytes, TextEncoding& encoding) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    encoding = TextEncoding::Utf8Bom;
    return std::string(bytes.substr(3));
  }
  const bool utf16 =
      bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF");
  if (!utf16 && IsValidUtf8(bytes)) {
    encoding = TextEncoding::Utf8;
    return std::string(bytes);
  }
  // FF FE means little-endian and FE FF big-endian. The two mark bytes are skipped before
  // decoding.
  encoding = !utf16               ? TextEncoding::Windows1252
             : bytes[0] == '\xFF' ? TextEncoding::Utf16LeBom
                                  : TextEncoding::Utf16BeBom;
  std::string text;
  StreamDecoder decoder(encoding);
  decoder.Decode(bytes.substr(utf16 ? 2 : 0), text);
  decoder.Finish(text);
  return text;
}

// size() >= 2 lets a two-byte text reach the three-byte comparison, which then just fails to
// match. Unmarked valid UTF-8 leaves bytes untouched; every other case goes through DecodeText.
void DecodeTextInPlace(std::string& bytes, TextEncoding& encoding) {
  const bool marked = bytes.size() >= 2 && (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ||
                                            bytes.compare(0, 2, "\xFF\xFE") == 0 ||
                                            bytes.compare(0, 2, "\xFE\xFF") == 0);
  if (!marked && IsValidUtf8(bytes)) {
    encoding = TextEncoding::Utf8;
    return;
  }
  // DecodeText builds its result in full from a view of bytes before the assignment replaces
  // bytes.
  bytes = DecodeText(bytes, encoding);
}

// Reads utf8 with NextCodePoint, so the text must be valid UTF-8.
std::string EncodeText(std::string_view utf8, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return std::string(utf8);
    case TextEncoding::Utf8Bom:
      return "\xEF\xBB\xBF" + std::string(utf8);
    case TextEncoding::Utf16LeBom:
    case TextEncoding::Utf16BeBom: {
      const bool big = encoding == TextEncoding::Utf16BeBom;
      std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
      // Writes one unit in the chosen byte order: high byte first for big-endian, low byte first
      // otherwise.
      auto put = [&](char16_t u) {
        const char hi = static_cast<char>(u >> 8);
        const char lo = static_cast<char>(u & 0xFF);
        out.push_back(big ? hi : lo);
        out.push_back(big ? lo : hi);
      };
      for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp >= 0x10000) {
          // U+1F600 minus 0x10000 is 0xF600. Its top ten bits, 0x3D, give D83D, and its low ten,
          // 0x200, give DE00.
          put(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
          put(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
          put(static_cast<char16_t>(cp));
        }
      }
      return out;
    }
    case TextEncoding::Windows1252: {
      std::string out;
      out.reserve(utf8.size());
      // Each code point becomes exactly one byte, and there are never more code points than UTF-8
      // bytes, so the reserve covers the whole output.
      for (size_t i = 0; i < utf8.size();) out.push_back(EncodeCp1252Char(NextCodePoint(utf8, i)));
      return out;
    }
  }
  // Reached only when encoding holds a value outside the named enumerators.
  return std::string(utf8);
}

}  // namespace strandelia
