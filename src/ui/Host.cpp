#include "ui/Host.h"

#include <exception>
#include <new>

#include "base/Interruption.h"

namespace strandelia {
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

std::shared_ptr<const SystemPalette> CurrentPalette(const Host& host) {
  auto palette = std::make_shared<SystemPalette>();
  for (size_t index = 0; index < palette->size(); ++index) {
    (*palette)[index] = host.SystemColour(static_cast<int>(index));
  }
  return palette;
}

}  // namespace strandelia
