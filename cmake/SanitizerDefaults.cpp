// Defaults of the sanitizer run time, linked into every program of the
// sanitised and fuzz builds. ASAN_OPTIONS set by hand or by CI still override
// each option named here one by one.
//
// intercept_tls_get_addr=0: the run time (GCC 12's and clang's before 17)
// guesses where a thread's dynamic TLS block lies from two words in front of
// it, a header that glibc wrote only up to 2.24. Glibc now takes the block
// from malloc, and when the block happens to start 16 bytes into a page the
// guess reads the allocator's chunk header as an address and a length, and
// LeakSanitizer's tracer dies on that address during the leak check ("Tracer
// caught signal 11"). The loaded vendor libraries keep their last error in a
// thread_local, so every thread that calls them has such a block. The guess
// never serves the leak check otherwise: every other block it gives length 0,
// and LeakSanitizer already scans all that the dynamic loader allocated,
// dynamic TLS included, so what a thread keeps there stays reachable.

extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
  return "intercept_tls_get_addr=0";
}
