// Open, save and folder dialogs through zenity. Each option is one argument,
// so titles, paths and patterns pass through unchanged.
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hre7_Me.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

// The last dialog error and the chosen path: process-wide, valid until the
// next dialog.
static const char* Hrz4_Bu__DialogError = "no err";
static char Hrz4_Bu__DialogPath[2048];

// Reading the error also clears it, so a second call returns null until another dialog fails.
const char* sfd_get_error(void) {
  const char* error = Hrz4_Bu__DialogError;
  Hrz4_Bu__DialogError = nullptr;
  return error;
}

namespace {
// The arguments of one dialog, all inside one 2,048-byte command area.
struct DialogArgs {
  char Room[2048];
  u32 Used = 0;
  const char* Argv[16];
  u32 Count = 0;
  // Starts a new argument; pieces are appended with Add.
  void Begin() {
    // Stopping at 15 arguments leaves the last of the 16 slots for the null pointer that must end
    // the vector.
    if (Count < 15 && Used < sizeof Room) {
      Argv[Count++] = Room + Used;
      Room[Used] = 0;
    }
  }
  void Add(const char* text, u32 limit = 0xFFFFFFFF) {
    if (Used >= sizeof Room - 1) return;
    u32 n = (u32)strlen(text);
    if (n > limit) n = limit;
    // Text that does not fit is cut, so Used stays at or below 2,047 and the last byte is left for
    // the terminator.
    if (n > sizeof Room - 1 - Used) n = (u32)(sizeof Room - 1 - Used);
    memcpy(Room + Used, text, n);
    Used += n;
    Room[Used] = 0;
  }
  // Steps over the terminator so that the next argument starts behind it; without this call the
  // next Begin would overwrite the terminator and join the two.
  void End() {
    if (Used < sizeof Room - 1) Used++;
    else Room[sizeof Room - 1] = 0;
  }
  void Whole(const char* text) {
    Begin();
    Add(text);
    End();
  }
};
}  // namespace

// Checks that zenity runs, builds its arguments, then takes the path from its output. A null
// result has two meanings: with an error set the dialog could not be started, without one no path
// came back, as after a cancel. The returned pointer is the shared path buffer, so a caller that
// needs it longer must copy it.
const char* Hrz4_Bu__FileDialogRun(const Hrz4_Bu__DialogOptions* options, int save) {
  Hrz4_Bu__DialogError = nullptr;
  const char* version[] = {"zenity", "--version", nullptr};
  char scratch[256];
  if (Hrz4_Bu__RunArgv(nullptr, 0, version, scratch, sizeof scratch, nullptr) != 0) {
    Hrz4_Bu__DialogError = "could not open zenity";
    return nullptr;
  }
  Hrz4_Bu__DialogOptions none{};
  if (!options) options = &none;
  DialogArgs args;
  args.Whole("zenity");
  args.Whole("--file-selection");
  if (save) {
    args.Whole("--save");
    args.Whole("--confirm-overwrite");
  }
  args.Begin();
  args.Add("--title=");
  args.Add(options->Title ? options->Title : (save ? "Save File" : "Open File"));
  args.End();
  if (options->StartPath && *options->StartPath) {
    char resolved[PATH_MAX];
    // The start path must exist, since realpath fails otherwise and no dialog is shown.
    if (!realpath(options->StartPath, resolved)) {
      Hrz4_Bu__DialogError = "call to realpath() failed";
      return nullptr;
    }
    args.Begin();
    args.Add("--filename=");
    args.Add(resolved);
    // The closing slash makes zenity open inside the folder instead of preselecting it by name.
    args.Add("/");
    args.End();
  }
  if (options->FilterPatterns) {
    args.Begin();
    args.Add("--file-filter=");
    if (options->FilterName) {
      args.Add(options->FilterName);
      args.Add(" | ");
    }
    // Turns the '|' separated list into zenity's space separated one: name "Images" with
    // "*.png|*.jpg" gives "Images | *.png *.jpg ". Empty pieces are skipped, and a pattern keeps
    // at most 63 bytes.
    const char* p = options->FilterPatterns;
    while (*p) {
      const char* end = strchr(p, '|');
      if (!end) end = p + strlen(p);
      if (end > p) {
        char pattern[64];
        u32 n = (u32)(end - p) < 63 ? (u32)(end - p) : 63;
        memcpy(pattern, p, n);
        pattern[n] = 0;
        args.Add(pattern);
        args.Add(" ");
      }
      p = *end ? end + 1 : end;
    }
    args.End();
  }
  args.Whole("--file-filter=All Files | *");
  args.Argv[args.Count] = nullptr;

  u32 length = 0;
  Hrz4_Bu__DialogPath[0] = 0;
  // The capture keeps out size - 3 bytes of room; 2,050 lets 2,047 bytes in.
  static char reply[2050];
  Hrz4_Bu__RunArgv(nullptr, 0, args.Argv, reply, sizeof reply, &length);
  // The text is one byte shorter than the reported length: a length of 6 gives n = 5, and dropping
  // the line feed leaves a path of 4 bytes.
  u32 n = length ? length - 1 : 0;
  if (n == 0) return nullptr;
  if (reply[n - 1] == '\n') n--;  // zenity ends the path with a line feed
  if (n == 0) return nullptr;
  memcpy(Hrz4_Bu__DialogPath, reply, n);
  Hrz4_Bu__DialogPath[n] = 0;
  // The extension is given without its dot: "report" with "txt" becomes "report.txt".
  if (save && options->DefaultExtension && *options->DefaultExtension &&
      !strstr(Hrz4_Bu__DialogPath, options->DefaultExtension)) {
    u32 used = (u32)strlen(Hrz4_Bu__DialogPath);
    Utf8_ChyBry__Fo_wu(Hrz4_Bu__DialogPath + used, (u32)sizeof Hrz4_Bu__DialogPath - used, ".%s",
                       options->DefaultExtension);
  }
  return Hrz4_Bu__DialogPath;
}

const char* Hrz4_Bu__ToKz__KeSmz_Fy_vutf8(const Hrz4_Bu__DialogOptions* options) {
  return Hrz4_Bu__FileDialogRun(options, 0);
}

const char* Hrz4_Bu__ToKz__KeSmz_Chz_vutf8(const Hrz4_Bu__DialogOptions* options) {
  return Hrz4_Bu__FileDialogRun(options, 1);
}
