/*
 * Maps names, compared by their case fold, to int values in an open-addressing table. Each public
 * call folds its name, into a stack buffer for short ASCII names or a heap string otherwise, and
 * then goes through ClaimFolded or ValueOf, which find their slot with SlotFor's linear probe.
 * Folded keys sit end to end in one string, and each entry points into it by offset and length.
 * Each slot packs a 32-bit hash with the entry's index plus one, so Grow rehashes from the stored
 * hashes without reading any key.
 */
#include "base/NameIndex.h"

#include <functional>
#include <limits>

#include "base/HugePages.h"
#include "base/TextCase.h"
#include "base/UserError.h"

namespace strandelia {
namespace {

constexpr size_t kFirstSlots = 16;

uint32_t HashOf(std::string_view folded) {
  const size_t hash = std::hash<std::string_view>()(folded);
  // Mixes the high half into the low so that every bit of the hash reaches the 32 bits a slot
  // keeps.
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

// Folds name into buffer when it is short and ASCII, the common case, else into spare.
std::string_view Folded(std::string_view name, char (&buffer)[256], std::string& spare) {
  // The view points into buffer or spare, so it is valid only while the caller's locals are.
  if (FoldAscii(name, buffer, sizeof buffer)) return std::string_view(buffer, name.size());
  spare = FoldCase(name);
  return spare;
}

}  // namespace

void NameIndex::Add(std::string_view name, int value) {
  char buffer[256];
  std::string spare;
  ClaimFolded(Folded(name, buffer, spare), value);
}

void NameIndex::Set(std::string_view name, int value) {
  char buffer[256];
  std::string spare;
  // Claim hands back a reference to the stored value, so this overwrites a name already present,
  // where Add keeps the first value.
  ClaimFolded(Folded(name, buffer, spare), value).value = value;
}

NameIndex::Claimed NameIndex::Claim(std::string_view name, int value) {
  char buffer[256];
  std::string spare;
  return ClaimFolded(Folded(name, buffer, spare), value);
}

void NameIndex::Reserve(size_t names, size_t keyBytes) {
  fEntries.reserve(fEntries.size() + names);
  AdviseHugePages(fEntries.data() + fEntries.size(), names * sizeof(Entry));
  fKeys.reserve(fKeys.size() + keyBytes);
  AdviseHugePages(fKeys.data() + fKeys.size(), keyBytes);
  while (TooFull(fEntries.size() + names)) Grow();
}

std::optional<int> NameIndex::Find(std::string_view name) const {
  char buffer[256];
  std::string spare;
  const int* value = ValueOf(Folded(name, buffer, spare));
  if (value == nullptr) return std::nullopt;
  return *value;
}

void NameIndex::Clear() {
  fKeys.clear();
  fEntries.clear();
  fSlots.clear();
}

std::string_view NameIndex::KeyOf(const Entry& entry) const {
  return std::string_view(fKeys).substr(entry.keyAt, entry.keyLength);
}

size_t NameIndex::SlotFor(std::string_view folded, uint32_t hash) const {
  const size_t mask = fSlots.size() - 1;
  // Ends at a match or an empty slot, and TooFull keeps at least three eighths of the slots empty.
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const uint64_t held = fSlots[slot];
    if (held == 0) return slot;
    if (static_cast<uint32_t>(held >> 32) == hash &&
        KeyOf(fEntries[static_cast<uint32_t>(held) - 1]) == folded) {
      return slot;
    }
  }
}

const int* NameIndex::ValueOf(std::string_view folded) const {
  // There are no slots before the first add, and masking with size - 1 would then index an empty
  // vector.
  if (fSlots.empty()) return nullptr;
  const uint64_t held = fSlots[SlotFor(folded, HashOf(folded))];
  return held == 0 ? nullptr : &fEntries[static_cast<uint32_t>(held) - 1].value;
}

bool NameIndex::TooFull(size_t entries) const {
  return entries * 8 > fSlots.size() * 5;
}

NameIndex::Claimed NameIndex::ClaimFolded(std::string_view folded, int value) {
  // Grows before probing, so the slot found is still the one written below.
  if (TooFull(fEntries.size() + 1)) Grow();
  const uint32_t hash = HashOf(folded);
  const size_t slot = SlotFor(folded, hash);
  // A name already present keeps its value, and added is false.
  if (fSlots[slot] != 0) return {fEntries[static_cast<uint32_t>(fSlots[slot]) - 1].value, false};
  constexpr size_t kLimit = std::numeric_limits<uint32_t>::max();
  // Key offsets and lengths are 32-bit, and index plus one must stay nonzero, so this check comes
  // before anything is appended.
  if (fKeys.size() + folded.size() > kLimit || fEntries.size() + 1 >= kLimit) {
    throw UserError("Too many names to look up");
  }
  fEntries.push_back(
      Entry{static_cast<uint32_t>(fKeys.size()), static_cast<uint32_t>(folded.size()), value});
  fKeys.append(folded);
  // The size after push_back is the new entry's index plus one.
  fSlots[slot] = uint64_t{hash} << 32 | fEntries.size();
  return {fEntries.back().value, true};
}

void NameIndex::Grow() {
  std::vector<uint64_t> old = std::move(fSlots);
  // Doubling keeps the count a power of two, so a mask can stand in for a modulo.
  const size_t count = old.empty() ? kFirstSlots : old.size() * 2;
  fSlots.reserve(count);
  AdviseHugePages(fSlots.data(), count * sizeof(uint64_t));
  fSlots.resize(count);
  const size_t mask = fSlots.size() - 1;
  for (const uint64_t held : old) {
    if (held == 0) continue;
    // Keys are distinct, so each one goes into the first empty slot from its stored hash, with no
    // key comparison.
    size_t slot = static_cast<uint32_t>(held >> 32) & mask;
    while (fSlots[slot] != 0) slot = (slot + 1) & mask;
    fSlots[slot] = held;
  }
}

}  // namespace strandelia
