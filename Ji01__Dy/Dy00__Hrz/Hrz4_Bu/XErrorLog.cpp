// Xlib ends the process (exit 1) on any protocol error unless the program
// sets a handler. Under a window manager a window that is being destroyed can
// still be named by a request already queued (a BadWindow on the way out), so
// the start sets one that logs the error and goes on. It is set before SDL
// opens the display: SDL's own handler passes every error on to the handler
// it found, and puts that one back when it closes the display.
#include <dlfcn.h>

#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

namespace {

// Xlib's error event as the X11 ABI lays it out (Xlib.h's macros clash with
// this system's names).
struct XErrorEventAbi {
  int Type;
  void* Display;
  unsigned long ResourceId;
  unsigned long Serial;
  unsigned char ErrorCode, RequestCode, MinorCode;
};

using XErrorHandler = int (*)(void*, XErrorEventAbi*);
using XSetErrorHandlerFn = XErrorHandler (*)(XErrorHandler);

int LogXError(void*, XErrorEventAbi* e) {
  // The error may come while the display closes, after the log has ended.
  if (SyKi_l.MoDz)
    ORV_LOG(nullptr, 27, "X Error: code %u request %u.%u resource 0x%lX serial %lu", (u32)e->ErrorCode,
            (u32)e->RequestCode, (u32)e->MinorCode, e->ResourceId, e->Serial);
  return 0;
}

}  // namespace

int Hrz4_Bu__XErrorLog__Ya(void) {
  // The library SDL loads for its X11 video; without it there is no X.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!x11) return 0;
  auto set = (XSetErrorHandlerFn)dlsym(x11, "XSetErrorHandler");
  if (!set) return 0;
  set(LogXError);
  return 1;
}
