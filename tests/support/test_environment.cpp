// Settings every test program shares, applied before main runs.

#include <cstdlib>

namespace {

// Qt windows in tests draw offscreen, with or without a display.
const bool offscreen = [] { return setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }();

}  // namespace

// Leak reports are off: Qt and fontconfig keep process-lifetime allocations that are not leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
