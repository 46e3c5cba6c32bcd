# Tests left out of the Windows build, each with why.
set(posix_only_tests
  # Another process running our code is made with fork and pipes.
  formats/dbf_locking_test.cpp
  # Runs are killed inside their commit through fork and signals.
  cli/overlapping_runs_test.cpp
)
