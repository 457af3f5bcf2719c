#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;

namespace strandelia {

class HandlerQueue;
class SpinEdit;
class Viewer;

// A spin edit: a line edit with up and down arrows over a SpinEdit model. Every user action goes
// through the viewer's dispatch; the viewer then has the window sync the text back.
class SpinEditWidget : public QWidget {
 public:
  SpinEditWidget(Viewer& viewer, SpinEdit& model, HandlerQueue& handlers, QWidget* parent);

  void syncFromModel();
  QLineEdit& lineEdit() const { return *fEdit; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void dispatch(const std::function<void(SpinEdit&)>& action);

  Viewer& fViewer;
  SpinEdit& fModel;
  HandlerQueue& fHandlers;
  QLineEdit* fEdit;
};

}  // namespace strandelia
