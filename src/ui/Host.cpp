/*
 * Wraps each handler so that errors end in an error box, interruptions unwind unless the host
 * stops them, and kept warnings show before any error box.
 */
#include "ui/Host.h"

#include <exception>
#include <new>

#include "base/Interruption.h"
#include "base/Warnings.h"

namespace strandelia {
std::string ErrorBoxText(const std::string& message) {
  // A last byte of '.' or lower keeps the text as it is: "Failed!" stays, while "Failed?" becomes
  // "Failed?.".
  if (!message.empty() && static_cast<unsigned char>(message.back()) <= '.') return message;
  return message + ".";
}

void ShowWarnings(Host& host) {
  for (const std::string& warning : TakeWarnings()) {
    host.ShowMessageBox(BoxIcon::Warning, "Warning", warning);
  }
}

void Dispatch(Host& host, const std::string& applicationTitle,
              const std::function<void()>& handler) {
  std::string message;
  try {
    handler();
    ShowWarnings(host);
    return;
  } catch (const Interrupted&) {
    // Rethrows, so the interruption unwinds past Dispatch unless the host stops it here.
    if (!host.StopsInterruptionAtDispatch()) throw;
    return;
  } catch (const std::bad_alloc&) {
    // bad_alloc is caught before std::exception, so it shows this fixed text instead of what().
    message = "Out of memory";
  } catch (const std::exception& error) {
    message = error.what();
  }
  ShowWarnings(host);
  host.ShowMessageBox(BoxIcon::Error, applicationTitle, ErrorBoxText(message));
}

std::shared_ptr<const SystemPalette> CurrentPalette(const Host& host) {
  auto palette = std::make_shared<SystemPalette>();
  for (size_t index = 0; index < palette->size(); ++index) {
    (*palette)[index] = host.SystemColour(static_cast<int>(index));
  }
  return palette;
}

}  // namespace strandelia
