# Sourced by the scripts that build or run the sanitized suite. Every process started after it
# inherits these: the test programs that the build lists the tests of, and in the run the
# tests and the game that the window tests start. Any report ends the process with status 23,
# which none of our programs uses, so a test that expects the game's own 0 or 1 fails on it as
# surely as one that expects success.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=23"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=23"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
