/*
 * Prints each message box as one flushed line that names its icon and title. Each modal dialog
 * goes to the runner the script set, or is closed at once when no runner is set.
 */
#include "batch/BatchHost.h"

#include <ostream>

namespace strandelia {
namespace {

const char* IconName(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Error:
      return "error";
    case BoxIcon::Warning:
      return "warning";
    case BoxIcon::Information:
      return "information";
    case BoxIcon::None:
      break;
  }
  return "none";
}

}  // namespace

void BatchHost::ShowMessageBox(BoxIcon icon, const std::string& title, const std::string& text) {
  fOut << "box " << IconName(icon) << ' ' << title << ": " << text << std::endl;
}

void BatchHost::ShowModal(ModalDialog& dialog) {
  dialog.Opened(nullptr);
  if (fModalRunner) {
    fModalRunner(dialog);
  } else {
    dialog.Close();
  }
}

}  // namespace strandelia
