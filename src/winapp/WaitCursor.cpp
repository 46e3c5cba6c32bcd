/*
 * Keeps one process-wide waiting flag; setting it swaps the cursor at once, and CurrentCursor
 * answers with the hourglass or the arrow.
 */
#include "winapp/WaitCursor.h"

namespace enlazora::winapp {
namespace {

bool waiting = false;

}  // namespace

void SetWaiting(bool wait) {
  waiting = wait;
  // The cursor is applied now rather than at the next WM_SETCURSOR.
  SetCursor(CurrentCursor());
}

bool Waiting() { return waiting; }

HCURSOR CurrentCursor() { return LoadCursorW(nullptr, waiting ? IDC_WAIT : IDC_ARROW); }

}  // namespace enlazora::winapp
