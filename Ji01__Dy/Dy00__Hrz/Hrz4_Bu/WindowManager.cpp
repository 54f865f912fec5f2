// Whether a window manager runs on the display. A box that waits for a button
// needs one: on a bare X server (a test's or a run script's Xvfb) nobody can
// press it, and SDL's X11 box waits in a child process the program cannot
// leave. The check is the standard one: the root window's
// _NET_SUPPORTING_WM_CHECK names a window whose own property names itself
// (a property left behind by a manager that ended names a window that is
// gone). libX11 is opened at run time as the X error handler does.
#include <dlfcn.h>
#include <stdlib.h>

#include "Hrz4_Bu.h"

namespace {

using XDisplay = void;
using XWindow = unsigned long;
using XAtom = unsigned long;
constexpr XAtom kWindowType = 33;  // XA_WINDOW

struct X11 {
  XDisplay* (*Open)(const char*);
  int (*Close)(XDisplay*);
  XWindow (*Root)(XDisplay*);
  XAtom (*Atom)(XDisplay*, const char*, int);
  int (*Property)(XDisplay*, XWindow, XAtom, long, long, int, XAtom, XAtom*, int*, unsigned long*, unsigned long*,
                  unsigned char**);
  int (*Free)(void*);
  int (*Sync)(XDisplay*, int);
  void* (*SetErrorHandler)(int (*)(XDisplay*, void*));
};

bool Load(X11* x) {
  void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return false;
  x->Open = (decltype(x->Open))dlsym(lib, "XOpenDisplay");
  x->Close = (decltype(x->Close))dlsym(lib, "XCloseDisplay");
  x->Root = (decltype(x->Root))dlsym(lib, "XDefaultRootWindow");
  x->Atom = (decltype(x->Atom))dlsym(lib, "XInternAtom");
  x->Property = (decltype(x->Property))dlsym(lib, "XGetWindowProperty");
  x->Free = (decltype(x->Free))dlsym(lib, "XFree");
  x->Sync = (decltype(x->Sync))dlsym(lib, "XSync");
  x->SetErrorHandler = (decltype(x->SetErrorHandler))dlsym(lib, "XSetErrorHandler");
  return x->Open && x->Close && x->Root && x->Atom && x->Property && x->Free && x->Sync && x->SetErrorHandler;
}

// A window that is gone answers BadWindow; that only means "no manager".
int IgnoreError(XDisplay*, void*) { return 0; }

// The window that w's check property names, or 0.
XWindow CheckWindow(const X11& x, XDisplay* d, XWindow w, XAtom check) {
  XAtom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  XWindow named = 0;
  if (x.Property(d, w, check, 0, 1, 0, kWindowType, &type, &format, &count, &after, &data) == 0 && data &&
      type == kWindowType && format == 32 && count == 1)
    named = *(const unsigned long*)data;  // format 32 arrives as longs
  if (data) x.Free(data);
  return named;
}

}  // namespace

bool Hrz4_Bu__WindowManagerRuns(const char* display) {
  if (!display) {
    // A Wayland compositor is its own window manager.
    const char* wayland = getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland) return true;
    display = getenv("DISPLAY");
  }
  if (!display || !*display) return false;
  X11 x;
  if (!Load(&x)) return false;
  XDisplay* d = x.Open(display);
  if (!d) return false;
  bool runs = false;
  const XAtom check = x.Atom(d, "_NET_SUPPORTING_WM_CHECK", 1);
  if (check) {
    auto previous = x.SetErrorHandler(IgnoreError);
    const XWindow child = CheckWindow(x, d, x.Root(d), check);
    runs = child && CheckWindow(x, d, child, check) == child;
    x.Sync(d, 0);
    x.SetErrorHandler((int (*)(XDisplay*, void*))previous);
  }
  x.Close(d);
  return runs;
}
