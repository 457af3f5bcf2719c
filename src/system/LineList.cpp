/*
 * Keeps an ordered list of text lines, optionally sorted and free of duplicates, with text and
 * file loading and saving. A sorted list holds fKeys beside fLines, one collation key per line at
 * the same index, and every change to fLines in a sorted list makes the matching change to fKeys.
 * Add and IndexOf binary-search those keys. AddAll, SetText and LoadFromFile funnel whole batches
 * through one sort instead of repeated inserts.
 */
#include "system/LineList.h"

#include <algorithm>
#include <cstdint>

#include "base/Fields.h"
#include "base/Format.h"
#include "base/Interruption.h"
#include "base/LineReader.h"
#include "base/TextCase.h"
#include "base/UserError.h"
#include "system/FileIo.h"

namespace strandelia {

namespace {

// The first eight bytes of a key as one number that orders as the bytes do.
uint64_t KeyHead(std::string_view key) {
  // Bytes are packed most significant first and keys shorter than eight bytes are padded with
  // zeros, so "ab" gives 0x6162000000000000 and still orders below "abc".
  uint64_t head = 0;
  for (size_t i = 0; i < 8; ++i) {
    head = head << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  }
  return head;
}

}  // namespace

LineList LineList::Sorted() {
  LineList list;
  list.fSorted = true;
  return list;
}

void LineList::CheckIndex(int index, int limit) const {
  if (index < 0 || index >= limit) throw UserError(Format("List index out of bounds (%d)", index));
}

const std::string& LineList::operator[](int index) const {
  CheckIndex(index, Count());
  return fLines[static_cast<size_t>(index)];
}

void LineList::Set(int index, std::string text) {
  CheckIndex(index, Count());
  // The key is computed before text is moved into the line, since the move empties text.
  if (fSorted) fKeys[static_cast<size_t>(index)] = CollationKey(text);
  fLines[static_cast<size_t>(index)] = std::move(text);
}

int LineList::Add(std::string text) {
  if (!fSorted) {
    fLines.push_back(std::move(text));
    return Count() - 1;
  }
  std::string key = CollationKey(text);
  // The lower bound is both the insertion point and the only place an equal key can be.
  const auto at = std::lower_bound(fKeys.begin(), fKeys.end(), key);
  const auto index = at - fKeys.begin();
  // A duplicate is not added; the caller gets the index of the line already there.
  if (at != fKeys.end() && *at == key) return static_cast<int>(index);
  fKeys.insert(at, std::move(key));
  fLines.insert(fLines.begin() + index, std::move(text));
  return static_cast<int>(index);
}

void LineList::AddAll(std::vector<std::string> lines) {
  if (!fSorted) {
    if (fLines.empty()) {
      // Into an empty list the whole vector is taken over without moving each line.
      fLines = std::move(lines);
    } else {
      fLines.insert(fLines.end(), std::make_move_iterator(lines.begin()),
                    std::make_move_iterator(lines.end()));
    }
    return;
  }
  // The lines already there come first, so that they win over equal new ones.
  std::vector<std::string> keys = std::move(fKeys);
  std::vector<std::string> all = std::move(fLines);
  keys.reserve(all.size() + lines.size());
  all.reserve(all.size() + lines.size());
  for (std::string& line : lines) {
    ThrowIfInterrupted();
    keys.push_back(CollationKey(line));
    all.push_back(std::move(line));
  }
  // The order is sorted with each key's first bytes in its record, so that on a long list most
  // comparisons stay in the cache instead of following a key to the heap.
  struct Place {
    uint64_t head;
    uint32_t index;
  };
  std::vector<Place> order(keys.size());
  // The indexes are cast to 32 bits, so this ordering assumes fewer than 2^32 lines.
  for (size_t i = 0; i < keys.size(); ++i) order[i] = {KeyHead(keys[i]), static_cast<uint32_t>(i)};
  std::sort(order.begin(), order.end(), [&keys](const Place& a, const Place& b) {
    // Equal heads fall back to the full keys; equal keys fall back to the index, so the earlier
    // line sorts first.
    if (a.head != b.head) return a.head < b.head;
    const int c = keys[a.index].compare(keys[b.index]);
    return c != 0 ? c < 0 : a.index < b.index;
  });
  fKeys.clear();
  fLines.clear();
  for (const Place& place : order) {
    std::string& key = keys[place.index];
    // Equal keys are adjacent after the sort and the first of them is the older line, so later
    // copies are dropped.
    if (!fKeys.empty() && fKeys.back() == key) continue;
    fKeys.push_back(std::move(key));
    fLines.push_back(std::move(all[place.index]));
  }
}

void LineList::Insert(int index, std::string text) {
  // The limit is Count()+1 so that index Count() appends at the end.
  CheckIndex(index, Count() + 1);
  if (fSorted) fKeys.insert(fKeys.begin() + index, CollationKey(text));
  fLines.insert(fLines.begin() + index, std::move(text));
}

void LineList::Delete(int index) {
  CheckIndex(index, Count());
  if (fSorted) fKeys.erase(fKeys.begin() + index);
  fLines.erase(fLines.begin() + index);
}

void LineList::DeleteMarked(const std::vector<bool>& marked) {
  size_t kept = 0;
  for (size_t i = 0; i < fLines.size(); ++i) {
    // Lines beyond the end of marked are kept.
    if (i < marked.size() && marked[i]) continue;
    // A stable compaction: kept lines slide down in their order and each key moves with its line.
    if (kept != i) {
      fLines[kept] = std::move(fLines[i]);
      if (fSorted) fKeys[kept] = std::move(fKeys[i]);
    }
    ++kept;
  }
  fLines.resize(kept);
  if (fSorted) fKeys.resize(kept);
}

int LineList::IndexOf(std::string_view text) const {
  if (fSorted) {
    const std::string key = CollationKey(text);
    const auto at = std::lower_bound(fKeys.begin(), fKeys.end(), key);
    if (at != fKeys.end() && *at == key) return static_cast<int>(at - fKeys.begin());
    return -1;
  }
  for (size_t i = 0; i < fLines.size(); ++i) {
    // An unsorted list is scanned from the front, so the first match wins among duplicates.
    if (SameText(fLines[i], text)) return static_cast<int>(i);
  }
  return -1;
}

const std::string& LineList::SortKey(int index) const {
  // The check uses the key count, so in an unsorted list, which holds no keys, every index throws.
  CheckIndex(index, static_cast<int>(fKeys.size()));
  return fKeys[static_cast<size_t>(index)];
}

int LineList::IndexOfName(std::string_view name) const {
  for (size_t i = 0; i < fLines.size(); ++i) {
    const std::string& line = fLines[i];
    const size_t eq = line.find('=');
    if (eq != std::string::npos && SameText(std::string_view(line).substr(0, eq), name)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::string_view LineList::ValueOf(std::string_view name) const {
  const int index = IndexOfName(name);
  if (index < 0) return {};
  const std::string& line = fLines[static_cast<size_t>(index)];
  // Only the first "=" splits, so for "a=b=c" the value of "a" is "b=c". The view points into the
  // stored line.
  return std::string_view(line).substr(line.find('=') + 1);
}

void LineList::SetText(std::string_view text) {
  Clear();
  std::vector<std::string> lines;
  LineReader reader(text);
  std::string_view line;
  while (reader.Next(line)) {
    ThrowIfInterrupted();
    lines.emplace_back(line);
  }
  AddAll(std::move(lines));
}

std::string LineList::Text() const {
  size_t size = 0;
  // Two bytes per line for the CR LF, so the string is allocated once.
  for (const std::string& line : fLines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : fLines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void LineList::LoadFromFile(const std::string& path, PathForm form) {
  std::string text = ReadWholeFile(path, form);
  // The text is decoded before SetText, so lines are split in the decoded text.
  DecodeTextInPlace(text, fEncoding);
  SetText(text);
}

void LineList::SaveToFile(const std::string& path) const {
  WriteWholeFile(path, EncodeText(Text(), fEncoding));
}

}  // namespace strandelia
