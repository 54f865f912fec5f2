#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <locale.h>
#include <pwd.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/utsname.h>
#include <unistd.h>

// The XDG folders the program reads, itself or through the desktop tools it
// runs (the data folder, where they install).
static constexpr const char* kXdgFolders[] = {
    "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_BIN_HOME", "XDG_DATA_CACHE",
    "XDG_INSTALL",   "XDG_TRASH",      "XDG_AUTORUN",     "XDG_RUNTIME_DIR",
};

const char* Hrz4_Bu__EnvironmentFolder(const char* name) {
  const char* value = name ? getenv(name) : nullptr;
  if (!value || !*value) return nullptr;
  // A relative one would put the user's files below whatever folder the
  // program was started in.
  if (strncmp(name, "XDG_", 4) == 0 && value[0] != '/') return nullptr;
  return value;
}

// The private runtime folder made for this process, removed again at exit
// when nothing was left in it.
static char RuntimeFolder[64];

static void RuntimeFolderRemove(void) {
  if (RuntimeFolder[0]) rmdir(RuntimeFolder);
}

// Without XDG_RUNTIME_DIR the process gets its own 0700 folder rather than
// the world-writable /tmp.
static void RuntimeFolderEnsure(void) {
  if (Hrz4_Bu__EnvironmentFolder("XDG_RUNTIME_DIR")) return;
  char folder[] = "/tmp/orvanta-runtime-XXXXXX";
  if (!mkdtemp(folder)) return;
  setenv("XDG_RUNTIME_DIR", folder, 1);
  if (!RuntimeFolder[0]) atexit(RuntimeFolderRemove);
  memcpy(RuntimeFolder, folder, sizeof folder);
}

static void Replace(char** slot, const char* text) {
  free(*slot);
  *slot = strdup(text ? text : "");
}

static const char* NonEmpty(const char* text) { return text && *text ? text : nullptr; }

// Why the host name could not be read (an errno), 0 when it was or is not yet.
static int gHostNameError = 0;

// The host name is part of the names of the user's stores, their layout state
// and the log page: a second read could answer another name (renamed between)
// or fail alone, and the names would no longer agree. Read once a run, by
// whichever needs it first; a failed read is kept, never taken for an empty
// name.
int Hrz4_Bu__HostNameRead(void) {
  if (SyKi_l.Strings.HostName || gHostNameError) return gHostNameError;
  struct utsname system;
  if (uname(&system) != 0) return gHostNameError = errno ? errno : EIO;
  system.nodename[sizeof system.nodename - 1] = 0;
  SyKi_l.Strings.HostName = strdup(system.nodename);
  if (!SyKi_l.Strings.HostName) gHostNameError = ENOMEM;
  return gHostNameError;
}

int Hrz4_Bu__EnvironmentRead(HriKx_v*, const char* user) {
  const MoDz__BridgeTable* b = SyKi_l.MoDz;
  // Counted before anything is added: the vector may be the C library's own
  // array, which setenv reallocates and frees.
  u32 env_count = 0;
  for (char** e = SyKi_l.EnvVector; e && *e; ++e) ++env_count;
  for (const char* name : kXdgFolders)
    if (getenv(name) && !Hrz4_Bu__EnvironmentFolder(name)) unsetenv(name);
  RuntimeFolderEnsure();

  b->Print("\nRun[1] EXE_ENV: #%u", env_count);
  SyKi_l.EnvCount = (i32)env_count;

  uid_t uid = getuid();
  uid_t euid = geteuid();
  // A failed read ends the start once the command line is read (Launch.cpp).
  const int host_error = Hrz4_Bu__HostNameRead();
  const char* host = SyKi_l.Strings.HostName;
  b->Print("\nRun[2] NODE: Pid_%u %s", (u32)SyKi_l.ProcessId,
           host_error ? "NODENAME unread" : host[0] ? host : "No NODENAME");

  u32 role = uid == 0 ? 3 : 0;
  if (user && strcasecmp(user, "GHOST") == 0) role = 1;
  if (user && strcasecmp(user, "KIOSK") == 0) role = 2;
  SyKi_l.Flags = (SyKi_l.Flags & ~SYKI_ROLE_MASK) | (role << 3);
  b->Print("\nRun[3] ROLE: %s %u/%u", Hrz5_Ki__KeSzGri__KuEN_vvkutf8[role], role, 4u);

  i32 record_user = (i32)euid;
  if (uid == 0) {
    if (const char* sudo = getenv("SUDO_UID")) record_user = (i32)strtol(sudo, nullptr, 10);
    if (const char* pkexec = getenv("PKEXEC_UID")) record_user = (i32)strtol(pkexec, nullptr, 10);
  }

  struct passwd entry, *found = nullptr;
  char buffer[16384];
  if (getpwuid_r((uid_t)record_user, &entry, buffer, sizeof buffer, &found) != 0) found = nullptr;

  const char* login = getlogin();
  const char* privilege = NonEmpty(getenv("USER"));
  if (!privilege) privilege = NonEmpty(getenv("LOGNAME"));
  if (!privilege) privilege = NonEmpty(login);
  if (!privilege) privilege = "NoName";

  const char* unique = user;
  if (!unique && found) unique = NonEmpty(found->pw_name);
  if (!unique) unique = NonEmpty(login);
  if (!unique) unique = privilege;

  const char* full = found && found->pw_gecos ? found->pw_gecos : unique;

  SyKi_l.UserIds[0] = record_user;
  SyKi_l.UserIds[1] = (i32)uid;
  Replace(&SyKi_l.Strings.UniqueUserName, unique);
  Replace(&SyKi_l.Strings.PrivilegeName, privilege);
  Replace(&SyKi_l.Strings.FullUserName, full);
  b->Print("\nRun[4] NODE: %s UNIQUE[ %u ]: %s PRIVILEGE[ %u ]: %s FULL: %s", host ? host : "",
           (u32)record_user, SyKi_l.Strings.UniqueUserName, (u32)uid, SyKi_l.Strings.PrivilegeName,
           SyKi_l.Strings.FullUserName);

  const char* language = NonEmpty(getenv("LANG"));
  if (!language) language = "en_US.UTF-8";
  setlocale(LC_ALL, language);
  Replace(&SyKi_l.Strings.Language, language);
  b->Print("\nLANG: %s", language);
  return 1;
}
