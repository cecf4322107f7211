// The sanitizers' settings for every test program of the sanitizer build, compiled in so a test
// binary run by hand behaves as it does under ctest (ASAN_OPTIONS / UBSAN_OPTIONS still override).

// The sanitizer runtimes look these up by name at start-up.
extern "C" {

// Leaks fail the test too; a function's frame outliving the call and a global read before its
// initialiser ran are reported as well.
const char* __asan_default_options() {
    return "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1";
}

// The whole stack of an undefined-behaviour report, not just its line.
const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

}  // extern "C"
