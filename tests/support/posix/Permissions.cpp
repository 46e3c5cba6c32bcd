/*
 * Effective user 0 is root, whom permission bits do not stop; POSIX files always carry those bits.
 */
#include <unistd.h>

#include "support/TestSupport.h"

namespace enlazora::testing {

bool RunsAsSuperuser() { return geteuid() == 0; }

bool HasPosixPermissions() { return true; }

}  // namespace enlazora::testing
