// Leaks the sanitizer builds pass over: not ours. fontconfig keeps its caches to the end of the
// process, and figures set their text through it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
