/*  keep_gl_driver_loaded.c
 *  For sanitizer runs: keeps the GL driver libraries mapped until the process
 *  ends. The end-to-end tests preload it into the program; the GL tests call
 *  keepGlDriverLoaded before they make their first window.
 *
 *  GLFW loads libGL, which loads Mesa's libGLX_mesa and its DRI driver, and
 *  glfwTerminate unloads them again. What the driver still holds at that
 *  point is no longer reachable, and by the time LeakSanitizer looks the
 *  code that allocated it is gone, so its reports name no module and cannot
 *  be told apart from ours. Kept loaded, the driver's memory stays reachable
 *  from its own globals and every leak report left is about our code. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <stdio.h>
#include <string.h>

void keepGlDriverLoaded(void) {
    const int flags = RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE;
    dlopen("libGL.so.1", flags);
    void* mesa = dlopen("libGLX_mesa.so.0", flags);
    struct link_map* map = NULL;
    if (mesa == NULL || dlinfo(mesa, RTLD_DI_LINKMAP, &map) != 0 || map == NULL) {
        return;
    }
    /* The DRI drivers live in dri/ beside libGLX_mesa. */
    char path[4096];
    const char* slash = strrchr(map->l_name, '/');
    if (slash == NULL) {
        return;
    }
    snprintf(path, sizeof path, "%.*s/dri/swrast_dri.so", (int)(slash - map->l_name), map->l_name);
    dlopen(path, flags);
}

__attribute__((constructor)) static void keepOnLoad(void) {
    keepGlDriverLoaded();
}
