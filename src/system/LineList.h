#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Encoding.h"
#include "system/FileIo.h"

namespace strandelia {

// An ordered list of text lines: the one container for file contents and tables.
// Names and lookups ignore letter case as the user's locale does.
class LineList {
 public:
  LineList() = default;
  // A sorted list keeps its lines in the locale's case-insensitive order, without duplicates.
  static LineList Sorted();

  int Count() const { return static_cast<int>(fLines.size()); }
  bool Empty() const { return fLines.empty(); }
  // Throws UserError "List index out of bounds (i)" outside 0..Count()-1.
  const std::string& operator[](int index) const;
  const std::string& Line(int index) const { return (*this)[index]; }
  void Set(int index, std::string text);

  // In a sorted list Add inserts in order and drops a duplicate; returns the index.
  int Add(std::string text);
  // Adds every line as Add would, in O(n log n) for a sorted list: of lines that compare equal
  // the one added first stays.
  void AddAll(std::vector<std::string> lines);
  void Insert(int index, std::string text);
  void Delete(int index);
  // Deletes every line i with marked[i] set, in one pass.
  void DeleteMarked(const std::vector<bool>& marked);
  void Clear() {
    fLines.clear();
    fKeys.clear();
  }

  // First line equal to text ignoring case, -1 when none (binary search in a sorted list).
  int IndexOf(std::string_view text) const;
  // The collation key a sorted list orders line index by; IndexOf finds text when
  // CollationKey(text) equals it.
  const std::string& SortKey(int index) const;

  // The value of the first line that has "=" and whose name equals name ignoring case;
  // the empty text when no line carries the name.
  std::string_view ValueOf(std::string_view name) const;
  int IndexOfName(std::string_view name) const;

  // Splits text into lines at CR LF, lone CR or lone LF; a final break adds no empty line
  // and a NUL ends the text.
  void SetText(std::string_view text);
  // Every line followed by CR LF.
  std::string Text() const;

  void LoadFromFile(const std::string& path, PathForm form = PathForm::Program);
  // Saves in the encoding last loaded (UTF-8 without a mark when never loaded).
  void SaveToFile(const std::string& path) const;

  TextEncoding Encoding() const { return fEncoding; }
  const std::vector<std::string>& Lines() const { return fLines; }
  std::vector<std::string>::const_iterator begin() const { return fLines.begin(); }
  std::vector<std::string>::const_iterator end() const { return fLines.end(); }

 private:
  void CheckIndex(int index, int limit) const;

  std::vector<std::string> fLines;
  // A sorted list keeps each line's collation key, so that a search computes only its own.
  std::vector<std::string> fKeys;
  TextEncoding fEncoding = TextEncoding::Utf8;
  bool fSorted = false;
};

}  // namespace strandelia
