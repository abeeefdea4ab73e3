// The platform tests open GL contexts through the software GL driver, which keeps allocations
// until exit; the leak checker would report them against the driver. Every other sanitizer
// check stays on. Read only by sanitizer builds.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
