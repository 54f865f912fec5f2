#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>

namespace {

enum Option : u32 {
  OPT_HELP, OPT_VERSION, OPT_QUIET, OPT_NEW, OPT_ERASE, OPT_USER, OPT_PATH, OPT_TASK, OPT_MIND, OPT_IDEA, OPT_AUTH,
  OPT_COUNT
};

struct OptionName {
  const char* Short;
  const char* Long;
  u32 Arguments;  // that must follow it
};

// In the order the walk tests them.
constexpr OptionName kOptions[OPT_COUNT] = {
    {"-h", "--help", 0},  {"-v", "--version", 0}, {"-q", "--quiet", 0}, {"-n", "--new", 1},
    {"-e", "--erase", 1}, {"-u", "--user", 1},    {"-p", "--path", 2},  {"-t", "--task", 1},
    {"-m", "--mind", 2},  {"-i", "--idea", 2},    {"-a", "--auth", 2},
};

constexpr const char* kNewKeys[] = {"Core", "HomeMenu", "HomeScreen", "Autorun", "User", "All"};
constexpr const char* kEraseKeys[] = {"HomeMenu", "HomeScreen", "Autorun", "User", "All"};

struct PathKey {
  const char* Key;
  const char* Name;
  SyKi__PathIndex Slot;
};

constexpr PathKey kPathKeys[] = {
    {"P01", "Data_Cold", SYKI_PATH_DATA_COLD},      {"P02", "Data_Hot", SYKI_PATH_DATA_HOT},
    {"P03", "Dromelith_Branded", SYKI_PATH_BRANDED}, {"P04", "Dromelith_Custom", SYKI_PATH_CUSTOM},
    {"P05", "Cache", SYKI_PATH_CACHE},               {"P06", "Backup", SYKI_PATH_BACKUP},
    {"P07", "Staging", SYKI_PATH_STAGING},           {"P08", "QLDK", SYKI_PATH_SDK},
    {"P09", "Program", SYKI_PATH_PROGRAM},           {"P10", "Metadata", SYKI_PATH_METADATA},
    {"P11", "Log", SYKI_PATH_LOG},                   {"P12", "Security", SYKI_PATH_SECURITY},
};

constexpr const char* kRefusedLines[3] = {"\nMIND UNKNOWN: %s", "\nIDEA UNKNOWN: %s", "\nAUTH UNKNOWN: %s"};

template <size_t N>
bool InList(const char* key, const char* const (&list)[N]) {
  for (const char* k : list)
    if (strcasecmp(key, k) == 0) return true;
  return false;
}

u32 OptionOf(const char* argument) {
  for (u32 o = 0; o < OPT_COUNT; ++o)
    if (strcasecmp(argument, kOptions[o].Short) == 0 || strcasecmp(argument, kOptions[o].Long) == 0) return o;
  return OPT_COUNT;
}

// Code points a user name may not hold although they are not ASCII: C1
// controls, spaces and the invisible format and direction marks that would
// make two different names look alike. Zero-width (non-)joiners stay: some
// scripts spell names with them.
struct CodeRange {
  u32 First, Last;
};
constexpr CodeRange kRefusedCodes[] = {
    {0x0080, 0x00A0}, {0x00AD, 0x00AD}, {0x061C, 0x061C}, {0x1680, 0x1680}, {0x180E, 0x180E},
    {0x2000, 0x200B}, {0x200E, 0x200F}, {0x2028, 0x202F}, {0x205F, 0x206F}, {0x3000, 0x3000},
    {0xFDD0, 0xFDEF}, {0xFEFF, 0xFEFF}, {0xFFF0, 0xFFFB}, {0xE0000, 0xE007F},
};

// The code point of the well-formed UTF-8 sequence at text (overlong forms,
// surrogates and values past U+10FFFF refused), its length in *length; -1 when
// the bytes are not UTF-8.
i32 Utf8Next(const u8* text, u32* length) {
  u8 b = text[0];
  u32 n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
  if (b < 0xC2 || b > 0xF4) return -1;
  u8 low = 0x80, high = 0xBF;  // bounds of the second byte
  if (b == 0xE0) low = 0xA0;
  if (b == 0xED) high = 0x9F;
  if (b == 0xF0) low = 0x90;
  if (b == 0xF4) high = 0x8F;
  if (text[1] < low || text[1] > high) return -1;
  u32 code = b & (0x7F >> n);
  for (u32 i = 1; i < n; ++i) {
    if ((text[i] & 0xC0) != 0x80) return -1;
    code = (code << 6) | (text[i] & 0x3F);
  }
  *length = n;
  return (i32)code;
}

bool CodeRefused(u32 code) {
  if ((code & 0xFFFE) == 0xFFFE) return true;  // the noncharacters U+xFFFE and U+xFFFF
  for (const CodeRange& r : kRefusedCodes)
    if (code >= r.First && code <= r.Last) return true;
  return false;
}

bool AsciiAllowed(const char* name, u32 i) {
  char c = name[i];
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-') return true;
  return c == '.' && i != 0 && name[i - 1] != '.';
}

}  // namespace

// The name becomes part of folder and file names: ASCII letters, digits, '_',
// '-' and single dots (not leading), and any other UTF-8 character but
// controls, spaces and invisible marks; 1 to 64 bytes of well-formed UTF-8.
int Hrz4_Bu__UserNameCheck(const char* name) {
  const MoDz__BridgeTable* b = SyKi_l.MoDz;
  u32 n = (u32)strlen(name);
  bool ok = true;
  for (u32 i = 0; i < n && ok; ++i) {
    if (strchr(" \t\n\r\v\f", name[i])) {
      if (i != 0) b->Print("\nFAIL_Blankspace: %s[%u] = ASCII_%u", name, i, (u32)(u8)name[i]);
      ok = false;
    }
  }
  const u8* bytes = (const u8*)name;
  for (u32 i = 0; i < n && ok;) {
    if (bytes[i] < 0x80) {
      if (!AsciiAllowed(name, i)) {
        b->Print("\nFAIL_Character: %s[%u] = ASCII_%u", name, i, (u32)bytes[i]);
        ok = false;
      }
      i += 1;
      continue;
    }
    u32 length = 0;
    i32 code = Utf8Next(bytes + i, &length);
    if (code < 0) {
      b->Print("\nFAIL_Utf8: [%u] = 0x%02X", i, (u32)bytes[i]);
      ok = false;
    } else if (CodeRefused((u32)code)) {
      b->Print("\nFAIL_Character: %s[%u] = U+%04X", name, i, (u32)code);
      ok = false;
    }
    i += length;
  }
  if (ok && (n == 0 || n > HRZ4_BU_USER_NAME_MAX)) {
    b->Print("\nFAIL_Length: %s[%u]", name, n);
    ok = false;
  }
  if (!ok)
    b->Print("\nUserNames must be valid filenames without spaces/whitespace characters for syncing. [%s]", name);
  return ok ? 1 : 0;
}

int Hrz4_Bu__ParseCommandLine(HriKx_v* ctx) {
  const MoDz__BridgeTable* b = SyKi_l.MoDz;
  const i32 argc = SyKi_l.ArgCount;
  char** argv = SyKi_l.ArgVector;
  SyKi_l.CommandFlags[1] = 1;
  SyKi_l.CommandFlags[2] = 0;
  b->Print("\nRun[0] EXE_ARG: #%u", (u32)(argc > 0 ? argc - 1 : 0));
  free(SyKi_l.Strings.Argv0);
  SyKi_l.Strings.Argv0 = strdup(argc > 0 && argv && argv[0] ? argv[0] : "");

  const char* user = nullptr;
  for (i32 i = 1; i < argc;) {
    const char* arg = argv[i];
    u32 option = OptionOf(arg);
    if (option == OPT_COUNT) {
      b->Print("\nOption Unknown: %s", arg);
      return 0;
    }
    const i32 remaining = argc - i - 1;
    if (remaining < (i32)kOptions[option].Arguments) return 0;
    const char* a1 = remaining >= 1 ? argv[i + 1] : nullptr;
    const char* a2 = remaining >= 2 ? argv[i + 2] : nullptr;
    switch (option) {
      case OPT_HELP:
        Hrz4_Bu__HelpPrint();
        Hrz5_Ki__LaunchEnd(0);
      case OPT_VERSION:
        Hrz4_Bu__VersionPrint();
        Hrz5_Ki__LaunchEnd(0);
      case OPT_QUIET:
        SyKi_l.CommandFlags[0] = 1;
        b->Print("\nMute all sounds.");
        i += 1;
        break;
      case OPT_NEW:
      case OPT_ERASE:
        if (option == OPT_NEW ? !InList(a1, kNewKeys) : !InList(a1, kEraseKeys)) {
          b->Print("\nOption Unknown: %s", a1);
          return 0;
        }
        __atomic_fetch_or(&SyKi_l.CommandFlags[2], (u8)1, __ATOMIC_SEQ_CST);
        b->Print(option == OPT_NEW ? "\nNEW: %s" : "\nERASE: %s", a1);
        i += 2;
        break;
      case OPT_USER:
        if (!Hrz4_Bu__UserNameCheck(a1)) return 0;
        user = a1;
        b->Print("\nUSER_: %s", a1);
        i += 2;
        break;
      case OPT_PATH: {
        const PathKey* key = nullptr;
        for (const PathKey& k : kPathKeys)
          if (strcasecmp(a1, k.Key) == 0 || strcasecmp(a1, k.Name) == 0) key = &k;
        if (!key) {
          b->Print("\nPATH TYPE UNKNOWN: %s", a1);
          return 0;
        }
        // The argument itself: the user folders replace it by a normalised copy.
        SyKi_l.Paths[key->Slot] = (char*)a2;
        b->Print("\nPATH_%s: %s", a1, a2);
        i += 3;
        break;
      }
      case OPT_TASK:
        if (strcasecmp(a1, "open") == 0) {
          if (!a2) return Hrz4_Bu__EnvironmentRead(ctx, user);
        } else if (strcasecmp(a1, "make") == 0 || strcasecmp(a1, "report") == 0 || strcasecmp(a1, "xform") == 0) {
          if (!a2) {
            b->Print("\n--task %s *needs* object", a1);
            return 0;
          }
          __atomic_fetch_add(&SyKi_l.CommandFlags[3], (u8)1, __ATOMIC_SEQ_CST);
        } else {
          b->Print("\nTASK UNKNOWN: %s", a1);
          return 0;
        }
        b->Print("\nTASK[ %s ]: %s", a1, a2);
        i += 3;
        break;
      default:  // -m, -i, -a
        b->Print(kRefusedLines[option - OPT_MIND], a1);
        return 0;
    }
  }
  return Hrz4_Bu__EnvironmentRead(ctx, user);
}

// The reading's walk without its effects. Where it guesses wrong about an
// argument the reading itself refuses, no harm follows: the reading ends the
// start-up either way.
bool Hrz4_Bu__InfoRequested(void) {
  const i32 argc = SyKi_l.ArgCount;
  char** argv = SyKi_l.ArgVector;
  for (i32 i = 1; i < argc;) {
    const u32 option = OptionOf(argv[i]);
    if (option == OPT_HELP || option == OPT_VERSION) return true;
    if (option == OPT_COUNT || option >= OPT_MIND || argc - i - 1 < (i32)kOptions[option].Arguments) return false;
    // A task takes its object along ("-t open" as the last argument ends the walk).
    i += 1 + (i32)kOptions[option].Arguments + (option == OPT_TASK ? 1 : 0);
  }
  return false;
}

const char* Hrz4_Bu__MakeObject(void) {
  const i32 argc = SyKi_l.ArgCount;
  char** argv = SyKi_l.ArgVector;
  for (i32 i = 1; i < argc;) {
    const u32 option = OptionOf(argv[i]);
    if (option == OPT_COUNT || argc - i - 1 < (i32)kOptions[option].Arguments) return nullptr;
    if (option == OPT_TASK && strcasecmp(argv[i + 1], "make") == 0) return i + 2 < argc ? argv[i + 2] : nullptr;
    // A task takes its object along; the other options their arguments.
    i += 1 + (i32)kOptions[option].Arguments + (option == OPT_TASK ? 1 : 0);
  }
  return nullptr;
}
