// Sanitizer defaults of this test program; ASAN_OPTIONS still adds to and overrides them.
//
// These tests attach to the server through the dlopen'ed Firebird client, whose threads use
// dynamic TLS. With GCC 12's LeakSanitizer on glibc 2.36, tracking __tls_get_addr leaves a
// stale dynamic-TLS range for the main thread ("DTLS 7 at 0x2eb-..."), and the leak check at
// exit dies on it ("Tracer caught signal 11") after every test has passed. Not tracking it
// only stops LeakSanitizer from scanning dynamic TLS, which holds none of our allocations.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
