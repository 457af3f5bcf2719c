#pragma once

#include <functional>
#include <string>

namespace strandelia {

// A dialog that the main window shows modally; the host runs it until Close is called.
class ModalDialog {
 public:
  virtual ~ModalDialog() = default;

  // The window caption.
  virtual std::string Caption() const = 0;
  // Runs before every showing, before the dialog is visible.
  virtual void OnShow() {}

  // Ends the modal showing (a button of the dialog, or the close box through the host).
  void Close() {
    fOpen = false;
    if (fOnClose) fOnClose();
  }
  bool IsOpen() const { return fOpen; }
  // Called by the host as the showing starts; onClose lets the host end its modal loop.
  void Opened(std::function<void()> onClose) {
    fOpen = true;
    fOnClose = std::move(onClose);
  }

 private:
  bool fOpen = false;
  std::function<void()> fOnClose;
};

}  // namespace strandelia
