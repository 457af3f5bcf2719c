#pragma once

#include <string>
#include <string_view>

namespace strandelia {

// Texts as a window shows them. A window lays out a text of megabytes (a 50 MB chromosome id in
// the status line, a colour text quoted in an error, a credits line) for minutes and freezes
// meanwhile, so what it shows is bounded; the model keeps every byte.

// A label's text: one of more than about a thousand bytes keeps its first 800 and last 300
// around " … ", cut between whole characters.
std::string LabelTextForDisplay(std::string_view text);

// A box's text: as a label's, with break opportunities (zero-width spaces) in every run of more
// than 60 characters without a blank, so that the box wraps it and fits a screen.
std::string BoxTextForDisplay(std::string_view text);

// A text view's lines: every line of more than about ten thousand bytes keeps its first 7,000 and
// last 2,000 around " … "; shorter lines and the line breaks stay as they are.
std::string LinesForDisplay(std::string_view text);

}  // namespace strandelia
