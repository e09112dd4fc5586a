/*  asan_default_options.c
 *  Built into every program of the sanitizer build: the AddressSanitizer
 *  options its programs need however they are started (by CTest, by
 *  scripts/test.sh, by hand). ASAN_OPTIONS from the environment is read
 *  after these and adds to them.
 *
 *  intercept_tls_get_addr=0: this compiler's runtime, when it sees a
 *  thread-local block allocated, guesses the block's bounds from the 16
 *  bytes before it, taking them for the C library's allocation header. A
 *  block of the GL driver's threads that sits 16 bytes past a page boundary
 *  in the sanitizer's own heap then gets a garbage start and size, and the
 *  leak check at exit crashes ("Tracer caught signal 11", exit code 1).
 *  Without the guess, thread-local blocks are still reached through the
 *  threads' own pointers to them, and leaks are reported as before. */
const char* __asan_default_options(void);

const char* __asan_default_options(void) {
    return "intercept_tls_get_addr=0";
}
