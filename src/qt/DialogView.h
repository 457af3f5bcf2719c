#pragma once

#include <QDialog>
#include <QFont>

namespace strandelia {

class LineList;
class ModalDialog;
class Viewer;

// The window of one of the viewer's dialogs. It runs modally for as long as its model is open:
// the model's Close ends the showing, and the close box asks the model to close.
class DialogView : public QDialog {
 public:
  DialogView(Viewer& viewer, ModalDialog& model, QWidget* parent);

  // Shows the dialog centred on the screen and returns once the model is closed.
  void run();
  const ModalDialog& model() const { return fModel; }

 protected:
  void reject() override;
  // Brings the widgets in line with the model before every showing.
  virtual void syncFromModel() = 0;
  // Keeps what the user typed in the model once the showing ends.
  virtual void storeToModel() {}

  Viewer& fViewer;

 private:
  ModalDialog& fModel;
};

// A font of the dialogs' design; a family the system lacks falls back to the desktop's font.
QFont DesignFont(const QString& family, int pixelSize, bool fixedPitch = false);
QString TextOfLines(const LineList& lines);
// The text box's lines; an empty box holds none.
void SetLines(LineList& lines, const QString& text);

}  // namespace strandelia
