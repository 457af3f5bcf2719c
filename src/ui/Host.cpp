#include "ui/Host.h"

#include <exception>
#include <new>

#include "text/Interruption.h"

namespace strandelia {
namespace {

constexpr size_t kShownHead = 800;
constexpr size_t kShownTail = 300;
constexpr size_t kLongestRun = 60;
constexpr std::string_view kEllipsis = " \xE2\x80\xA6 ";
constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The nearest character boundary at or before at.
size_t BoundaryBefore(std::string_view text, size_t at) {
  while (at > 0 && at < text.size() && IsContinuationByte(text[at])) --at;
  return at;
}

}  // namespace

std::string BoxTextForDisplay(std::string_view text) {
  std::string shortened;
  if (text.size() > kShownHead + kEllipsis.size() + kShownTail) {
    shortened.append(text.substr(0, BoundaryBefore(text, kShownHead)));
    shortened.append(kEllipsis);
    shortened.append(text.substr(BoundaryBefore(text, text.size() - kShownTail)));
    text = shortened;
  }
  std::string shown;
  shown.reserve(text.size() + text.size() / kLongestRun * kZeroWidthSpace.size());
  size_t run = 0;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      run = 0;
    } else if (!IsContinuationByte(c) && ++run > kLongestRun) {
      shown.append(kZeroWidthSpace);
      run = 1;
    }
    shown += c;
  }
  return shown;
}

std::string ErrorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) <= '.') return message;
  return message + ".";
}

void Dispatch(Host& host, const std::string& applicationTitle,
              const std::function<void()>& handler) {
  std::string message;
  try {
    handler();
    return;
  } catch (const Interrupted&) {
    if (!host.StopsInterruptionAtDispatch()) throw;
    return;
  } catch (const std::bad_alloc&) {
    message = "Out of memory";
  } catch (const std::exception& error) {
    message = error.what();
  }
  host.ShowMessageBox(BoxIcon::Error, applicationTitle, ErrorBoxText(message));
}

}  // namespace strandelia
