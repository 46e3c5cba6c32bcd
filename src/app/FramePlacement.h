#pragma once
// Places a top-level window's frame (caption and borders included) where the
// window's logic decides: when the window is shown, and once more when the
// window manager has framed it, since only then is the frame's size known.
#include <QObject>
#include <functional>

class QWidget;

namespace enlazora::app {

class FramePlacement : public QObject {
 public:
  // `place` moves the window; this object is owned by the window.
  FramePlacement(QWidget& window, std::function<void(QWidget&)> place);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  std::function<void(QWidget&)> place_;
  bool framed_ = false;
};

// The main window: its frame centred in the screen's work area.
void CentreFrameOnScreen(QWidget& window);
// The day-template dialog: its frame at its designed place, moved only as far
// as it takes to keep it whole on the screen.
void PlaceFrameKeptOnScreen(QWidget& window);

}  // namespace enlazora::app
