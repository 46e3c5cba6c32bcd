#include "winapp/WaitCursor.h"

namespace enlazora::winapp {
namespace {

int waiting = 0;

}  // namespace

bool Waiting() { return waiting > 0; }

HCURSOR CurrentCursor() { return LoadCursorW(nullptr, waiting > 0 ? IDC_WAIT : IDC_ARROW); }

WaitCursor::WaitCursor() {
  ++waiting;
  SetCursor(CurrentCursor());
}

WaitCursor::~WaitCursor() {
  --waiting;
  SetCursor(CurrentCursor());
}

}  // namespace enlazora::winapp
