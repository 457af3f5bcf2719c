#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;

namespace strandelia {

class HandlerQueue;
class SpinEdit;
class TForm1;

// A spin edit: a line edit with up and down arrows over a SpinEdit model. Every user action goes
// through the form's dispatch; the form then has the window sync the text back.
class SpinEditWidget : public QWidget {
 public:
  SpinEditWidget(TForm1& form, SpinEdit& model, HandlerQueue& handlers, QWidget* parent);

  void syncFromModel();
  QLineEdit& lineEdit() const { return *fEdit; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void dispatch(const std::function<void(SpinEdit&)>& action);

  TForm1& fForm;
  SpinEdit& fModel;
  HandlerQueue& fHandlers;
  QLineEdit* fEdit;
};

}  // namespace strandelia
