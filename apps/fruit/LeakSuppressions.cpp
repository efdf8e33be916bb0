// Under the asan preset (LORQ_LSAN_SUPPRESSIONS names the file), LeakSanitizer reads the system
// libraries' suppressions for every run of the game, also outside the test suite; LSAN_OPTIONS
// still adds to them.
#ifdef LORQ_LSAN_SUPPRESSIONS
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
    return "suppressions=" LORQ_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

// Libraries stay loaded until the process ends, so that the leak report can still name the one
// that kept memory (SDL unloads the GL driver at quit, and an unloaded library's frames have no
// name for a suppression to match). The executable exports this, so it stands in for libc's
// dlclose for every library; keeping a library loaded is always safe.
extern "C" __attribute__((visibility("default"), used)) int dlclose(void*) { return 0; }
#endif
