# Sourced by the scripts that build or run the sanitized suite. Every process started after it
# inherits these: the test programs that the build lists the tests of, and in the run the
# tests and the game that the window tests start. Any report ends the process with status 23,
# which none of our programs uses, so a test that expects the game's own 0 or 1 fails on it as
# surely as one that expects success.
#
# intercept_tls_get_addr=0: when a library's thread-local block, which glibc allocates with
# malloc, happens to start 16 bytes into a page, the runtime takes the allocator's own chunk
# header before it for an old glibc's record of that block, reads a start address of a few
# thousand from it, and LeakSanitizer's tracer crashes reading there at exit ("Tracer caught
# signal 11"). The allocation order decides it, so it strikes the same test on every run on one
# machine and never on another (tests/sanitizers/ThreadLocalBlock.cpp makes it happen). Without
# the interception those blocks are still found, through the thread's own pointer to them.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=23:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=23"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
