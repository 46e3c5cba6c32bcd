/*
 * An event filter owned by the window calls a placement function on each show. It calls it once
 * more on the first move or resize after the frame size differs from the client size, which is
 * when decoration has been added. The two placement functions read the screen's available geometry
 * as a ScreenRect and move the window so that its whole frame is centred, or sits at the designed
 * place pulled back onto the screen.
 */
#include "app/FramePlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include "desktop/WindowPlacement.h"

namespace enlazora::app {
namespace {

desktop::ScreenRect WorkArea(const QWidget& window) {
  const QScreen* display = window.screen();
  // A window with no screen gets a default-constructed work area.
  if (!display) return {};
  const QRect area = display->availableGeometry();
  return {area.x(), area.y(), area.width(), area.height()};
}

}  // namespace

FramePlacement::FramePlacement(QWidget& window, std::function<void(QWidget&)> place)
    : QObject(&window), window_(window), place_(std::move(place)) {
  window_.installEventFilter(this);
}

bool FramePlacement::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    if (event->type() == QEvent::Show) {
      place_(window_);
    } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && !framed_ &&
               window_.isVisible() && window_.frameGeometry().size() != window_.size()) {
      // framed_ limits this second placement to a single time; later moves and resizes are not
      // redone, though each new show still places the window again.
      framed_ = true;
      place_(window_);
    }
  }
  return QObject::eventFilter(watched, event);
}

void CentreFrameOnScreen(QWidget& window) {
  const QSize frame = window.frameGeometry().size();
  const desktop::ScreenPoint corner = desktop::CentredFrame(WorkArea(window), frame.width(), frame.height());
  window.move(corner.x, corner.y);  // a top-level window's position is its frame's
}

void PlaceFrameKeptOnScreen(QWidget& window) {
  const QSize frame = window.frameGeometry().size();
  const desktop::ScreenPoint designed = desktop::kPlansDesignedPlace;
  const desktop::ScreenPoint corner =
      desktop::KeptOnScreen({designed.x, designed.y, frame.width(), frame.height()}, WorkArea(window));
  window.move(corner.x, corner.y);
}

}  // namespace enlazora::app
