// A shared library that loads and has none of the functions a program may look for in it: it
// stands in for a broken install of an optional library.
extern "C" {
__attribute__((visibility("default"))) int strandelia_empty_library = 0;
}
