// Linked into every program of the sanitized build only (TESSALY_SANITIZE).
//
// SDL, Mesa and glvnd unload the GL and EGL drivers they opened (swrast_dri.so, libEGL_mesa,
// libglapi, ...) at SDL_Quit. What those drivers still hold from their own globals then counts
// as leaked, and LeakSanitizer can no longer name the code that allocated it: every such report
// is a bare "<unknown module>" frame that no suppression can single out. Keeping every library
// mapped until the process ends leaves those globals in place, so that memory stays reachable,
// and any leak that a library still has is reported under that library's own name.
//
// Defined in the executable, this dlclose comes before libc's in symbol lookup for every
// library of the process.
extern "C" int dlclose(void* /*handle*/) noexcept {
    return 0;
}
