/*
 * Holds text lines as UTF-8, loaded from and saved to files in the encoding the file had. A list
 * made by Sorted keeps its lines in case-insensitive locale order with no duplicates, and Add and
 * IndexOf rely on that for binary search. Other lists append lines and search them one by one.
 * Lines of the form name=value can be looked up by name.
 */
#include "text/LineList.h"

#include <algorithm>

#include "text/Fields.h"
#include "text/FileIo.h"
#include "text/Format.h"
#include "text/Interruption.h"
#include "text/LineReader.h"
#include "text/TextCase.h"
#include "text/UserError.h"

namespace strandelia {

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
  fLines[static_cast<size_t>(index)] = std::move(text);
}

int LineList::Add(std::string text) {
  if (!fSorted) {
    fLines.push_back(std::move(text));
    return Count() - 1;
  }
  // Finds the first line not ordered before text. A line that compares equal is a duplicate, so
  // its index is returned and nothing is inserted.
  const auto at = std::lower_bound(
      fLines.begin(), fLines.end(), text,
      [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  if (at != fLines.end() && CompareText(*at, text) == 0)
    return static_cast<int>(at - fLines.begin());
  return static_cast<int>(fLines.insert(at, std::move(text)) - fLines.begin());
}

void LineList::Insert(int index, std::string text) {
  CheckIndex(index, Count() + 1);
  fLines.insert(fLines.begin() + index, std::move(text));
}

void LineList::Delete(int index) {
  CheckIndex(index, Count());
  fLines.erase(fLines.begin() + index);
}

int LineList::IndexOf(std::string_view text) const {
  if (fSorted) {
    const auto at = std::lower_bound(
        fLines.begin(), fLines.end(), text,
        [](const std::string& a, std::string_view b) { return CompareText(a, b) < 0; });
    if (at != fLines.end() && CompareText(*at, text) == 0) {
      return static_cast<int>(at - fLines.begin());
    }
    return -1;
  }
  for (size_t i = 0; i < fLines.size(); ++i) {
    if (SameText(fLines[i], text)) return static_cast<int>(i);
  }
  return -1;
}

int LineList::IndexOfName(std::string_view name) const {
  for (size_t i = 0; i < fLines.size(); ++i) {
    const std::string& line = fLines[i];
    // Only the text before the first "=" is the name. Lines without "=" never match, and the first
    // matching line wins.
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
  // The view points into the stored line, so it lasts only while that line is unchanged. A missing
  // name and an empty value both give an empty view.
  return std::string_view(line).substr(line.find('=') + 1);
}

void LineList::SetText(std::string_view text) {
  fLines.clear();
  LineReader reader(text);
  std::string_view line;
  while (reader.Next(line)) {
    ThrowIfInterrupted();
    fLines.emplace_back(line);
  }
  // A sorted list re-adds the lines read through Add, so they end up ordered and only the first of
  // any lines that compare equal is kept.
  if (fSorted) {
    std::vector<std::string> lines;
    lines.swap(fLines);
    for (std::string& each : lines) Add(std::move(each));
  }
}

std::string LineList::Text() const {
  size_t size = 0;
  // Every line, the last included, is followed by CR LF. LineReader drops a final break, so
  // reading this text back gives the same lines.
  for (const std::string& line : fLines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : fLines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void LineList::LoadFromFile(const std::string& path) {
  const std::string bytes = ReadWholeFile(path);
  // DecodeText records the file's encoding in fEncoding, and SaveToFile writes with it.
  SetText(DecodeText(bytes, fEncoding));
}

void LineList::SaveToFile(const std::string& path) const {
  WriteWholeFile(path, EncodeText(Text(), fEncoding));
}

}  // namespace strandelia
