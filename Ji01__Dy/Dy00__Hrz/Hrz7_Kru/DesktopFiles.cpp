#include "Hrz7_Kru.h"
#include "Hre7_Me.h"

#include <string.h>

static constexpr const char* kExeName = "Orvanta__LNX_X64.w.elf";

u32 Hrz7_Kru__MimeXmlText(char* out, u32 size) {
  return Utf8_ChyBry__Fo_wu(out, size,
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                            "    <mime-type type=\"application/x-dromelith\">\n"
                            "        <comment>Dromelith Stream File</comment>\n"
                            "        <icon name=\"application-x-dromelith\" />\n"
                            "        <glob pattern=\"*.dm\"/>\n"
                            "    </mime-type>\n"
                            "</mime-info>\n");
}

struct DesktopAction {
  const char* Comment;
  const char* Section;
  const char* Name;
  const char* NameEs;
};

static constexpr DesktopAction kActions[] = {
    {"# ROLE_PRO", "[Desktop Action Pro]", "Role: Pro", "Papel: Experto"},
    {"# ROLE_GHOST", "[Desktop Action Ghost]", "Role: Ghost", "Papel: Ghost"},
    {"# ROLE_KIOSK", "[Desktop Action Kiosk]", "Role: Kiosk", "Papel: Kiosk"},
    {"# SHOW_LOG", "[Desktop Action ShowLog]", "Show Log", "Abre: el LOG"},
    {"# UNINSTALL_USER", "[Desktop Action EraseUsr]", "Uninstall: Just Personal", "Uninstall: Solamente Personal"},
    {"# UNINSTALL_ALL", "[Desktop Action EraseAll]", "Uninstall: All", "Uninstall: Todo"},
};

// A path as one quoted argument of an Exec key, as the desktop entry format
// reads it: its string escapes first (a backslash doubled; a tab, a line feed
// and a carriage return written as \t, \n and \r, which a line of the file
// cannot hold raw), then the quoting inside the double quotes ('"', '`', '$'
// and '\\' after a backslash), and '%' doubled, as the launcher's field
// codes want it. So no path can add arguments or expand anything. False
// for a path the format cannot hold at all: one with another control
// character (a string value holds none), or bytes that are not UTF-8 (the
// file is UTF-8 text).
static bool QuoteExecArgument(char* out, u32 size, const char* text) {
  if (!Utf8__Grx_y(text, text + strlen(text))) return false;
  u32 n = 0;
  auto put = [&](char c) {
    if (n + 2 < size) out[n++] = c;
  };
  put('"');
  for (const char* p = text; *p; ++p) {
    const u8 c = (u8)*p;
    if (c == '\t' || c == '\n' || c == '\r') {
      put('\\');
      put(c == '\t' ? 't' : c == '\n' ? 'n' : 'r');
      continue;
    }
    if (c < 0x20 || c == 0x7F) return false;
    if (c == '"' || c == '`' || c == '$' || c == '\\') {
      put('\\');
      put('\\');
    }
    // A "%" starts a field code, which the launcher replaces: a literal one is "%%".
    if (c == '\\' || c == '%') put((char)c);
    put((char)c);
  }
  put('"');
  out[n] = 0;
  return true;
}

// The privileged action starts the installed program by its absolute path and
// hands root no display: nothing graphical ever runs as root from here.
u32 Hrz7_Kru__DesktopEntryText(char* out, u32 size, const char* installed_exe, const char* log_path) {
  char* cursor = out;
  u32 remaining = size;
  out[0] = 0;
  Utf8_ChaBry(&cursor, &remaining,
              "#!/usr/bin/env xdg-open\n[Desktop Entry]\nVersion=1.5\n\n# ABOUT\nType=Application\n"
              "StartupWMClass=Orvanta\nCategories=Development;\nActions=%s\n\n# ATTRIB\nDBusActivatable=false\n"
              "Terminal=false\nNoDisplay=false\nHidden=false\nStartupNotify=false\nSingleMainWindow=true\n"
              "MimeType=x-scheme-handler/dromelith;text/plain;application/x-dromelith;\n\n# ROLE_CORE\nIcon=%s\n"
              "Exec=%s -t open %%u\nName=%s\nGenericName=Quillent Client for Linux\n"
              "Keywords=maker;quillent;simulation;\n"
              "Comment=Built to wield all computing powers as you want for solving problems.\n\n"
              "# ---- KeDru: SPANISH\nName[es]=%s\nGenericName[es]=Quillent Client for Linux\n"
              "Keywords[es]=maker;quillent;simulation;\n"
              "Comment[es]=Built to wield all computing powers as you want for solving problems.\n",
              "Pro;Ghost;Kiosk;ShowLog;EraseUsr;EraseAll;", "Orvanta_ICON", kExeName, "Orvanta", "Orvanta");
  char exe_argument[8192], log_argument[8192];
  if (!QuoteExecArgument(exe_argument, sizeof exe_argument, installed_exe) ||
      !QuoteExecArgument(log_argument, sizeof log_argument, log_path)) {
    out[0] = 0;
    return 0;
  }
  for (u32 i = 0; i < sizeof kActions / sizeof kActions[0]; ++i) {
    const DesktopAction& a = kActions[i];
    Utf8_ChaBry(&cursor, &remaining, "\n%s\n%s\n", a.Comment, a.Section);
    switch (i) {
      case 0: Utf8_ChaBry(&cursor, &remaining, "Exec=pkexec --disable-internal-agent %s\n", exe_argument); break;
      case 1: Utf8_ChaBry(&cursor, &remaining, "Exec=%s -u GHOST\n", kExeName); break;
      case 2: Utf8_ChaBry(&cursor, &remaining, "Exec=%s -u KIOSK\n", kExeName); break;
      case 3: Utf8_ChaBry(&cursor, &remaining, "Exec=xdg-open %s\n", log_argument); break;
      case 4: Utf8_ChaBry(&cursor, &remaining, "Exec=%s --erase user\n", kExeName); break;
      default: Utf8_ChaBry(&cursor, &remaining, "Exec=%s --erase all\n", kExeName); break;
    }
    Utf8_ChaBry(&cursor, &remaining, "Name=%s\nName[es]=%s\n", a.Name, a.NameEs);
  }
  return (u32)(cursor - out) + 1;
}
