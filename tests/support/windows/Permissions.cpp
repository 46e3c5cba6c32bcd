/*
 * There is no superuser check on Windows and no POSIX permission bits, so both are false.
 */
#include "support/TestSupport.h"

namespace enlazora::testing {

bool RunsAsSuperuser() { return false; }

bool HasPosixPermissions() { return false; }

}  // namespace enlazora::testing
