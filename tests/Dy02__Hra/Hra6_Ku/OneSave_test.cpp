// One job, one path: a whole file written over a user's file goes through the
// file layer's one save (Hra6_Ku__ReplaceOpen and what it walks to), whichever
// writer makes it. The first test reads the program's sources (all the code
// built into it, the design's too) and finds every place outside the file
// layer that opens a file for writing, renames, links, removes or truncates
// one, or calls the save's parts past its door, however it is spelled
// (qualified, by the system call's number, through a variable's flags or
// mode, a stream, a table or a pointer): none may but the departures named
// below, each site on its own with its reason. The others
// run every writer through the same rows, the downloads (the library's
// against a real HTTP peer here, and each program's) and the bridge's create
// among them; where a row differs for one, the row says how.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../Hra4_Bru/Peers.h"
#include "AllocationFaults.h"
#include "CallFaults.h"
#include "FolderSwap.h"
#include "JournalLeft.h"
#include "Hra4_Bru.h"
#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hre7_Me.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hrz7_Kru.h"
#include "OrvantaTest.h"
#include "ReplaceRecorder.h"

using namespace orvanta_test;

namespace {

// ---------------------------------------------------------------------------
// The code read.

// The source with its comments blanked (lines kept, so that a place can be
// named), string literals left: a mode "wb" is in one.
std::string Uncommented(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '"' || out[i] == '\'') {  // a literal: skipped whole
      const char quote = out[i];
      for (++i; i < out.size() && out[i] != quote && out[i] != '\n'; ++i)
        if (out[i] == '\\') ++i;
    } else if (out.compare(i, 2, "//") == 0) {
      for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      const size_t end = out.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? out.size() : end + 2;
      for (; i < stop; ++i)
        if (out[i] != '\n') out[i] = ' ';
      --i;
    }
  }
  return out;
}

bool Word(char c) { return isalnum((unsigned char)c) || c == '_'; }

// The name of the function a line at the left margin begins (its definition:
// "type Name(", "Name::Method("), or "" for any other line.
std::string Defined(const std::string& whole) {
  // An attribute before the definition ("[[noreturn]] void F(...)").
  std::string line = whole;
  while (line.rfind("[[", 0) == 0 && line.find("]]") != std::string::npos)
    line.erase(0, line.find_first_not_of(' ', line.find("]]") + 2) == std::string::npos
                      ? line.size()
                      : line.find_first_not_of(' ', line.find("]]") + 2));
  if (line.empty() || !(isalpha((unsigned char)line[0]) || line[0] == '_')) return "";
  for (const char* not_one : {"return", "using", "typedef", "static_assert", "namespace", "template", "struct",
                              "class", "enum", "constexpr char", "extern \"C\" {"})
    if (line.rfind(not_one, 0) == 0 && line.find('(') == std::string::npos) return "";
  const size_t paren = line.find('(');
  if (paren == std::string::npos || line.find('=') < paren || line.find(';') < paren) return "";
  // "type (*name)(...) = ...": a pointer to a function, no definition.
  if (line.compare(paren, 2, "(*") == 0 || line.compare(paren, 2, "(&") == 0) return "";
  size_t end = paren;
  while (end > 0 && line[end - 1] == ' ') --end;
  size_t begin = end;
  while (begin > 0 && Word(line[begin - 1])) --begin;
  return line.substr(begin, end - begin);
}

// How a name is reached where it is used: as written (or from the global
// namespace, "::unlink"); through std:: alone ("std::rename", the C
// library's calls std holds); through std::filesystem or a namespace alias
// of it ("fs::remove_all"); or through another name (a member, another
// namespace or class of the program's own: another function).
enum Reach { kPlain, kStd, kFilesystem, kOther };

// One use of a name in the code: called with its arguments (the text of
// each, split at the commas of the call itself), or else named as a value
// (set in a table, a pointer or handed on) or as a type (a stream).
struct Use {
  std::string Name;
  Reach How;
  bool Called;
  std::vector<std::string> Args;
};

// The streams of the C++ library that open a file for writing by its name,
// and those that open one for reading.
bool WritingStream(const std::string& name) {
  static const std::set<std::string> streams = {"ofstream", "fstream", "wofstream", "wfstream",
                                                "basic_ofstream", "basic_fstream", "filebuf", "basic_filebuf"};
  return streams.count(name) != 0;
}
bool Stream(const std::string& name) {
  return WritingStream(name) || name == "ifstream" || name == "wifstream" || name == "basic_ifstream";
}

// Whether a name reached so is the C library's or std::filesystem's own (a
// name of std:: alone is one of the C library's file calls only: std::copy
// and std::remove of a range are algorithms).
bool Library(const Use& u) {
  if (u.How == kPlain || u.How == kFilesystem) return true;
  if (u.How != kStd) return false;
  if (u.Name == "remove") return u.Args.size() == 1 || !u.Called;
  return u.Name == "rename" || u.Name == "tmpfile" || u.Name == "fopen" || u.Name == "freopen" || Stream(u.Name) ||
         u.Name == "fopen64" || u.Name == "freopen64";
}

// Whether an open's flags hold anything but the system's O_ constants and
// numbers, once the conditions of its choices ("slash ? O_RDONLY : flags")
// are taken out: a variable's flags, which may say anything.
bool FlagsHeldElsewhere(std::string flags) {
  for (size_t ask = flags.find('?'); ask != std::string::npos; ask = flags.find('?')) {
    size_t from = flags.find_last_of("(|", ask);
    from = from == std::string::npos ? 0 : from + 1;
    flags.erase(from, ask + 1 - from);
  }
  for (size_t i = 0; i < flags.size(); ++i) {
    if (!Word(flags[i]) || (i > 0 && Word(flags[i - 1]))) continue;
    size_t end = i;
    while (end < flags.size() && Word(flags[end])) ++end;
    const std::string name = flags.substr(i, end - i);
    if (name.rfind("O_", 0) != 0 && !isdigit((unsigned char)name[0])) return true;
    i = end - 1;
  }
  return false;
}

// What a use does to a file, when it does one of the jobs the one save holds
// or one beside them: a rename, link, removal or cut; a change of mode or
// owner, by name or on a descriptor (the save keeps both on the file it
// holds); a file, folder or other node made (a temporary's name, a folder, a
// FIFO, a shared-memory object); an open for writing (its flags or mode
// among its arguments), or one whose flags or mode are held elsewhere (a
// variable: what the open does is not in the call); a stream that writes a
// file it names; or any of these named as a value, set in a table or a
// pointer for a call elsewhere. A file in memory (memfd_create) has no name
// in any folder and is none of these.
std::string FileJob(const Use& u) {
  static const std::set<std::string> always = {
      // moved, linked, removed, cut
      "rename", "renameat", "renameat2", "link", "linkat", "symlink", "symlinkat", "unlink", "unlinkat", "remove",
      "rmdir", "truncate", "ftruncate", "truncate64", "ftruncate64", "remove_all", "copy_file", "copy",
      "copy_symlink", "resize_file", "create_symlink", "create_directory_symlink", "create_hard_link", "shm_unlink",
      // mode and owner
      "chmod", "fchmod", "fchmodat", "lchmod", "chown", "fchown", "lchown", "fchownat", "permissions",
      // made
      "creat", "mkstemp", "mkostemp", "mkstemps", "mkostemps", "mkdtemp", "tmpfile", "mkdir", "mkdirat", "mknod",
      "mknodat", "mkfifo", "mkfifoat", "create_directory", "create_directories"};
  // The save's own parts, called past its one door: a second copy of its
  // rules (a download once made its save of them).
  static const std::set<std::string> parts = {
      "Hra6_Ku__SaveOpen",       "Hra6_Ku__SaveOver",       "Hra6_Ku__TempCreate",        "Hra6_Ku__TempDrop",
      "Hra6_Ku__ReplaceCreate",  "Hra6_Ku__ReplaceCommit",  "Hra6_Ku__ReplaceCommitGated", "Hra6_Ku__InPlaceCommit",
      "Hra6_Ku__InPlaceBuffer",  "Hra6_Ku__CreateOpen",     "Hra6_Ku__GrowingCreateAt",   "Hra6_Ku__FileMoveReplace",
      "Hra6_Ku__LeftoversDrop",  "Hra6_Ku__LeftoverDropAt", "Hra6_Ku__LeftoversDropAt", "Hra6_Ku__ReplaceOpenAt"};
  // The opens, with the argument their flags are (from 0).
  static const std::map<std::string, size_t> opens = {
      {"open", 1}, {"open64", 1}, {"openat", 2}, {"openat64", 2}, {"openat2", 2}, {"shm_open", 1},
      {"posix_spawn_file_actions_addopen", 3}};
  if (parts.count(u.Name) && u.How == kPlain) return u.Called ? u.Name : u.Name + " as a value";
  if (!Library(u)) return "";
  if (Stream(u.Name)) return WritingStream(u.Name) ? u.Name : "";
  const bool fopen = u.Name == "fopen" || u.Name == "freopen" || u.Name == "fopen64" || u.Name == "freopen64";
  const bool job = always.count(u.Name) || opens.count(u.Name) || fopen;
  if (!u.Called) return job ? u.Name + " as a value" : "";
  if (always.count(u.Name)) return u.Name;
  if (opens.count(u.Name)) {
    const size_t at = opens.at(u.Name);
    if (at >= u.Args.size()) return u.Name + " with flags held elsewhere";
    const std::string& flags = u.Args[at];
    for (const char* flag : {"O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND", "O_TMPFILE"})
      if (flags.find(flag) != std::string::npos) return u.Name + " for writing";
    // Read-only where the call says so; flags from elsewhere may say anything.
    if (FlagsHeldElsewhere(flags)) return u.Name + " with flags held elsewhere";
    if (flags.find("O_RDONLY") != std::string::npos || flags.find("O_PATH") != std::string::npos) return "";
    return u.Name + " with flags held elsewhere";
  }
  if (fopen) {
    if (u.Args.size() < 2) return u.Name + " with a mode held elsewhere";
    const std::string& mode = u.Args[1];
    if (mode.empty() || mode[0] != '"') return u.Name + " with a mode held elsewhere";
    if (mode.find_first_of("wa+") != std::string::npos) return u.Name + " for writing";
  }
  return "";
}

struct Found {
  std::string File, Function, Job;
  int Nth = 1;  // the job's place among the function's own of that job
  bool operator<(const Found& o) const {
    return std::tie(File, Function, Job, Nth) < std::tie(o.File, o.Function, o.Job, o.Nth);
  }
  bool operator==(const Found& o) const = default;
};
void PrintTo(const Found& f, std::ostream* out) {
  *out << f.File << ": " << f.Function << ": " << f.Job;
  if (f.Nth != 1) *out << " (#" << f.Nth << ")";
}
std::string Listed(const Found& f) {
  return "  " + f.File + ": " + f.Function + ": " + f.Job + (f.Nth != 1 ? " (#" + std::to_string(f.Nth) + ")" : "") +
         "\n";
}

// The names text makes aliases of std::filesystem ("namespace fs =
// std::filesystem;").
std::set<std::string> FilesystemAliases(const std::string& text) {
  std::set<std::string> aliases;
  for (size_t at = text.find("namespace"); at != std::string::npos; at = text.find("namespace", at + 9)) {
    size_t i = at + 9;
    while (i < text.size() && isspace((unsigned char)text[i])) ++i;
    const size_t name = i;
    while (i < text.size() && Word(text[i])) ++i;
    const std::string alias = text.substr(name, i - name);
    while (i < text.size() && isspace((unsigned char)text[i])) ++i;
    if (alias.empty() || i >= text.size() || text[i] != '=') continue;
    ++i;
    std::string target;
    for (; i < text.size() && text[i] != ';'; ++i)
      if (!isspace((unsigned char)text[i])) target += text[i];
    if (target == "std::filesystem" || target == "::std::filesystem") aliases.insert(alias);
  }
  return aliases;
}

// The arguments of the call whose "(" is at text[paren], split at its own
// commas (none inside a nested call, brackets, braces or a literal), each
// trimmed; *end past its ")".
std::vector<std::string> Arguments(const std::string& text, size_t paren, size_t* end) {
  std::vector<std::string> args;
  std::string arg;
  int depth = 0;
  size_t i = paren + 1;
  const auto put = [&] {
    const size_t first = arg.find_first_not_of(" \n\t"), last = arg.find_last_not_of(" \n\t");
    args.push_back(first == std::string::npos ? "" : arg.substr(first, last - first + 1));
    arg.clear();
  };
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      const size_t start = i;
      for (++i; i < text.size() && text[i] != c && text[i] != '\n'; ++i)
        if (text[i] == '\\') ++i;
      arg += text.substr(start, i - start + 1);
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    if ((c == ')' || c == ']' || c == '}') && depth-- == 0) break;
    if (c == ',' && depth == 0) {
      put();
      continue;
    }
    arg += c;
  }
  if (!arg.empty() || !args.empty()) put();
  *end = i;
  return args;
}

// Whether text declares name as a variable or a parameter somewhere ("char
// link[32]", "const char* link,", "bool remove =", "u32& link :",
// "std::vector<std::string> link{"): its uses as a value are then that
// variable's.
bool DeclaredVariable(const std::string& text, const std::string& name) {
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    if ((at > 0 && Word(text[at - 1])) || (at + name.size() < text.size() && Word(text[at + name.size()])))
      continue;
    size_t after = at + name.size();
    while (after < text.size() && text[after] == ' ') ++after;
    if (after >= text.size() || !strchr("[=;,){:", text[after]) || text.compare(after, 2, "::") == 0) continue;
    size_t before = at;
    while (before > 0 && text[before - 1] == ' ') --before;
    if (before == 0) continue;
    char c = text[before - 1];
    if (c == '>') return true;  // a template's type
    if (c == '*' || c == '&') {
      // "char* link" declares; "= &open" takes an address.
      size_t type = before - 1;
      while (type > 0 && (text[type - 1] == ' ' || text[type - 1] == '*' || text[type - 1] == '&')) --type;
      if (type > 0 && (Word(text[type - 1]) || text[type - 1] == '>')) return true;
      continue;
    }
    if (!Word(c)) continue;
    size_t word = before;
    while (word > 0 && Word(text[word - 1])) --word;
    const std::string type = text.substr(word, before - word);
    if (type != "return" && type != "case" && type != "else" && type != "goto") return true;
  }
  return false;
}

size_t LiteralEnd(const std::string& text, size_t i);

// Whether text makes a function of its own of that name ("auto open = [").
bool LocalFunction(const std::string& text, const std::string& name) {
  for (size_t at = text.find("auto " + name); at != std::string::npos; at = text.find("auto " + name, at + 1)) {
    size_t i = at + 5 + name.size();
    if (i < text.size() && Word(text[i])) continue;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size() || text[i] != '=') continue;
    for (++i; i < text.size() && text[i] == ' '; ++i) {
    }
    if (i < text.size() && text[i] == '[') return true;
  }
  return false;
}

// Every use in source (file named as given) that does one of those jobs,
// with the function it lies in and its place among that function's uses of
// the same job. aliases: names of std::filesystem the program's other
// sources make (a header's), with the file's own.
std::vector<Found> FileJobs(const std::string& file, const std::string& source,
                            std::string (*job_of)(const Use&) = FileJob,
                            const std::set<std::string>& aliases = {}) {
  const std::string text = Uncommented(source);
  std::set<std::string> filesystem = FilesystemAliases(text);
  filesystem.insert(aliases.begin(), aliases.end());
  filesystem.insert("filesystem");
  std::vector<Found> found;
  std::map<std::pair<std::string, std::string>, int> seen;  // (function, job): how many
  std::map<std::string, bool> variables;
  std::string function = "(file scope)";
  size_t line_start = 0;
  bool directive = false;  // a preprocessor line ("#include <fstream>")
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == line_start) {
      const size_t end = text.find('\n', i);
      const std::string line = text.substr(i, (end == std::string::npos ? text.size() : end) - i);
      const std::string name = Defined(line);
      if (!name.empty()) function = name;
      const size_t first = line.find_first_not_of(' ');
      directive = first != std::string::npos && line[first] == '#';
    }
    if (text[i] == '\n') {
      line_start = i + 1;
      continue;
    }
    if (text[i] == '"' || text[i] == '\'') {  // past a literal
      i = LiteralEnd(text, i);
      continue;
    }
    if (!Word(text[i]) || (i > 0 && Word(text[i - 1]))) continue;
    size_t end = i;
    while (end < text.size() && Word(text[end])) ++end;
    const std::string name = text.substr(i, end - i);
    const size_t word_end = end;
    i = end - 1;
    if (directive || isdigit((unsigned char)name[0])) continue;
    // The qualifier it is reached through ("std::filesystem::", "fs::",
    // "::"), and where the whole name begins.
    const size_t start = i + 1 - name.size();
    size_t lead = start;
    for (;;) {
      size_t q = lead;
      while (q > 0 && text[q - 1] == ' ') --q;
      if (q < 2 || text[q - 1] != ':' || text[q - 2] != ':') break;
      q -= 2;
      while (q > 0 && text[q - 1] == ' ') --q;
      while (q > 0 && Word(text[q - 1])) --q;
      lead = q;
    }
    std::string chain;
    for (size_t q = lead; q < start; ++q)
      if (text[q] != ' ') chain += text[q];
    if (chain.rfind("::", 0) == 0) chain.erase(0, 2);
    Reach how = kOther;
    if (chain.empty()) how = kPlain;
    else if (chain == "std::") how = kStd;
    else if (chain == "std::filesystem::") how = kFilesystem;
    else if (chain.size() > 2 && filesystem.count(chain.substr(0, chain.size() - 2))) how = kFilesystem;
    size_t before = lead;
    while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\n')) --before;
    // A member (".remove(", "->link(") is another thing.
    if (before > 0 && (text[before - 1] == '.' || (text[before - 1] == '>' && before >= 2 && text[before - 2] == '-')))
      how = kOther;
    size_t paren = word_end;
    while (paren < text.size() && (text[paren] == ' ' || text[paren] == '\n')) ++paren;
    Use use{name, how, paren < text.size() && text[paren] == '(', {}};
    if (use.Called) {
      size_t close = paren;
      use.Args = Arguments(text, paren, &close);
      if (how == kPlain && LocalFunction(text, name)) continue;
      // The system call itself, by its number ("syscall(SYS_unlinkat, ...)").
      if (name == "syscall" && how == kPlain && !use.Args.empty() && use.Args[0].rfind("SYS_", 0) == 0) {
        use.Name = use.Args[0].substr(4);
        use.Args.erase(use.Args.begin());
      }
    } else if (!Stream(name)) {
      // A value: standing alone between the marks that put one in a table,
      // a pointer or a call ("= unlink;", "{\"rm\", unlink}", "&rename"),
      // and no variable of the file's own of that name.
      const char b = before > 0 ? text[before - 1] : ';';
      const char a = paren < text.size() ? text[paren] : ';';
      const bool standing = strchr("=,{(&?:", b) && strchr(",});:", a) &&
                            !(b == ':' && before >= 2 && text[before - 2] == ':');
      if (!standing) continue;
      if (!variables.count(name)) variables[name] = DeclaredVariable(text, name);
      if (variables[name]) continue;
    }
    const std::string job = job_of(use);
    if (!job.empty()) found.push_back({file, function, job, ++seen[{function, job}]});
  }
  return found;
}

// The departures: what acts on a file outside the one save, and why it may.
struct Departure {
  Found Where;
  const char* Why;
};
const Departure kDepartures[] = {
    {{"Dy00__Hrz/Hrz1_Ha/SpirvCache.cpp", "KiVK__SpirvCacheStore", "renameat"},
     "the compiled programs' cache: its own folder and its own temporaries' form; a file lost costs a compile"},
    {{"Dy00__Hrz/Hrz1_Ha/SpirvCache.cpp", "KiVK__SpirvCacheStore", "unlinkat"},
     "the same cache's temporary, which it made and holds locked, dropped on a failure"},
    {{"Dy00__Hrz/Hrz4_Bu/Environment.cpp", "RuntimeFolderRemove", "rmdir"},
     "the run's own runtime folder, made by this run, removed at its end only when empty"},
    {{"Dy00__Hrz/Hrz5_Ki/Launch.cpp", "Hrz5_Ki__StandardDescriptorsEnsure", "open for writing"},
     "/dev/null for a standard descriptor the start found closed: no file of the user's"},
    {{"Dy04__Hre/Hre5_Kwy/Log.cpp", "ConsoleDrop", "open for writing"},
     "/dev/null put over a console nobody reads once a stop is noted: no file of the user's"},
    {{"Dy04__Hre/Hre5_Kwy/Log.cpp", "ConsoleNoWait", "open for writing"},
     "the console pipe's own open file that never waits, reopened by its /proc link: no file of the user's"},
    {{"Dy00__Hrz/Hrz5_Ki/SingleInstance.cpp", "Hrz5_Ki__SingleInstanceFolder", "openat for writing"},
     "the single-instance lock, in the user's private runtime folder checked to be the user's, never truncated"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "InstallExecutable", "unlink"},
     "the launched program's own file, which may lie outside the system's folders (the launch folder), removed "
     "once its copy is installed: the second half of a move to another file system"},
    {{"Dy01__Hrx/Hrx7_Trz/FileLists.cpp", "CreateList", "openat for writing"},
     "a folder's file list, the program's own, made anew relative to the folder walked to, never through a link"},
    {{"Dy00__Hrz/Hrz6_Tro/ShaderModuleBuild.cpp", "Clean", "unlinkat"},
     "the shader module build's own outputs, removed before it builds them anew, relative to the module or "
     "object folder walked to: a link at the name goes itself, never what it leads to"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopTools.cpp", "DataItemOpen", "openat with flags held elsewhere"},
     "an icon or MIME item opened from the data folder a component at a time, no link followed, as its callers' "
     "flags say: each hands flags for reading (O_RDONLY, O_PATH); the one mode change on what it opens is "
     "ModeOpen's"},
    {{"Dy00__Hrz/Hrz5_Ki/StartSweep.cpp", "SweepChild", "open for writing"},
     "/dev/null over the journals' sweep child's standard descriptors, so that it holds nothing of the start's "
     "output: no file of the user's"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopTools.cpp", "RecordRemove", "unlinkat"},
     "the install's own record of a run, removed relative to the settings folder walked to only while its name "
     "holds the plain file the run read or wrote: a link or anything else there stays"},
    {{"Dy01__Hrx/Hrx7_Trz/PackageTree.cpp", "RemoveEmpty", "unlinkat"},
     "an empty folder of the package tree, relative to the folder walked to: a folder that holds anything stays"},
    {{"Dy06__Hru/Hru6_Kry/Speech.cpp", "Spawn", "posix_spawn_file_actions_addopen for writing"},
     "the speech program's standard error on /dev/null: no file of the user's"},
    {{"Dy02__Hra/Hra5_Ka/Diagnostics.cpp", "MzPo_Snapshot", "open for writing"},
     "the camera grab in the program's cache folder, a scratch file no user keeps"},
    // Made, or its mode changed, where the one save's rule is not the job.
    {{"Dy00__Hrz/Hrz4_Bu/Environment.cpp", "RuntimeFolderEnsure", "mkdtemp"},
     "the run's own 0700 runtime folder when the session gives none: a new name mkdtemp picks in /tmp, made "
     "only where none was, no file of the user's"},
    {{"Dy00__Hrz/Hrz5_Ki/SingleInstance.cpp", "Hrz5_Ki__SingleInstance", "shm_open for writing"},
     "the single-instance lock object in /dev/shm, the user's own: made 0600 only where none is (O_EXCL), one "
     "there taken only when its owner and kind, looked at on the descriptor, are the user's and a file's"},
    {{"Dy00__Hrz/Hrz5_Ki/SingleInstance.cpp", "Hrz5_Ki__SingleInstance", "shm_open for writing", 2},
     "the same lock object opened where one was there already (never made or truncated): taken only when its owner "
     "and kind, looked at on the descriptor, are the user's and a file's"},
    {{"Dy00__Hrz/Hrz5_Ki/SingleInstance.cpp", "Hrz5_Ki__SingleInstanceUnlink", "shm_unlink"},
     "that lock object's name, removed at the shut-down only while this process holds the object and the name "
     "still leads to it"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "InstallExecutable", "fchmod"},
     "the moved program's mode, set on the descriptor of the file that moved (a rename keeps the inode), never "
     "on whatever the name leads to"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopTools.cpp", "ModeOpen", "fchmod"},
     "what the icon tool made at its own mode, given the mode a clean install leaves: changed on the descriptor "
     "opened from the data folder with no link followed, only when the user's own"},
    // The save's parts used past its door, each where the one save's rule
    // (the name replaced, its old file kept) is not the job.
    {{"Dy00__Hrz/Hrz1_Ha/SpirvCache.cpp", "KiVK__SpirvCacheStore", "Hra6_Ku__ReplaceCreate"},
     "the compiled programs' cache's own temporary: its own form, its own folder, no user's file"},
    {{"Dy00__Hrz/Hrz1_Ha/SpirvCache.cpp", "LeftTemporariesDrop", "Hra6_Ku__LeftoverDropAt"},
     "the same cache's leftovers of its own form, removed only unlocked, as the save removes its own"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "Hrz7_Kru__DesktopInstall", "Hra6_Ku__LeftoversDrop"},
     "the install's sweep of what a killed save of its files left under the save's own form (the MIME type's file)"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "Hrz7_Kru__DesktopInstall", "Hra6_Ku__LeftoversDrop", 2},
     "the same sweep for the desktop entry's name"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "Hrz7_Kru__DesktopInstall", "Hra6_Ku__LeftoversDrop", 3},
     "the same sweep for the desktop copy's name"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "InstallExecutable", "Hra6_Ku__LeftoversDrop"},
     "the same sweep for the installed program's name"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "InstallIcon", "Hra6_Ku__LeftoversDrop"},
     "the same sweep for the installed icon's name"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "InstallExecutable", "Hra6_Ku__FileMoveReplace"},
     "a move, not a write: the launched program's own file takes the installed name by one rename"},
    {{"Dy02__Hra/Hra7_Ta/Capture.cpp", "Hra7_Ta__SignalPngWrite", "Hra6_Ku__TempCreate"},
     "a picture takes only a free name (the next number where one is taken), never a file's place: the "
     "layer's temporary, linked in with no replace"},
    {{"Dy02__Hra/Hra7_Ta/Capture.cpp", "Hra7_Ta__SignalPngWrite", "Hra6_Ku__TempDrop"},
     "that picture's own temporary dropped on a failure"},
    {{"Dy02__Hra/Hra7_Ta/LayoutState.cpp", "Hra7_Ta__LayoutLoad", "Hra6_Ku__LeftoversDrop"},
     "the layout load's sweep of a killed save's leftovers of the save's own form (a make never writes the file)"},
    {{"Dy04__Hre/Hre5_Kwy/LogFile.cpp", "Hre5_Kwy__LogFileOpen", "Hra6_Ku__GrowingCreateAt"},
     "the log, a file that grows as the run goes: started anew at each run, never a whole file saved"},
    {{"Dy04__Hre/Hre7_Me/OwnerFile.h", "CreateOwnerOnly", "Hra6_Ku__GrowingCreateAt"},
     "the log page, which grows with the log the same way"},
};

// Every source of the code built into the program (the system's and the
// design's), named relative to its root (Ji01__Dy's as before, the design's
// with its folder's name), with its text.
std::vector<std::pair<std::string, std::string>> ProgramSources() {
  std::vector<std::pair<std::string, std::string>> sources;
  const std::filesystem::path top = ORVANTA_SOURCE_DIR;
  for (const char* part : {"Ji01__Dy", "Kri02__Dx_DESIGN"}) {
    const std::filesystem::path root = top / part;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".c")) continue;
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string rel = std::filesystem::relative(e.path(), std::string(part) == "Ji01__Dy" ? root : top);
      sources.push_back({rel, text.str()});
    }
  }
  std::sort(sources.begin(), sources.end());
  return sources;
}

// The aliases of std::filesystem every source makes (a header's reaches the
// files that include it).
std::set<std::string> ProgramAliases(const std::vector<std::pair<std::string, std::string>>& sources) {
  std::set<std::string> aliases;
  for (const auto& [name, text] : sources)
    for (const std::string& alias : FilesystemAliases(Uncommented(text))) aliases.insert(alias);
  return aliases;
}

TEST(OneSave, NoFunctionOutsideTheFileLayerWritesRenamesOrRemovesAFileButTheNamedDepartures) {
  // The finder finds each kind of call as the sources write them, and only
  // those.
  const std::string sample =
      "// unlink(\"not code\")\n"
      "static int Writer(int folder, const char* name) {\n"
      "  const int fd = openat(folder, name,\n"
      "                        O_WRONLY | O_CREAT, 0600);\n"
      "  FILE* f = fopen(name, \"rb\");\n"
      "  FILE* g = fopen(name, \"wb\");\n"
      "  list.remove(name);\n"
      "  std::filesystem::remove(name);\n"
      "  u32 tag;\n"
      "  close(Hra6_Ku__TempCreate(folder, name, 0600, &tag));\n"
      "  chmod(name, 0755);\n"
      "  fchown(fd, 0, 0);\n"
      "  char made[] = \"/tmp/x-XXXXXX\";\n"
      "  mkdirat(folder, mkdtemp(made), 0700);\n"
      "  const int lock = shm_open(name, O_RDWR | O_CREAT | O_EXCL, 0600);\n"
      "  const int seen = shm_open(name, O_RDONLY, 0) + memfd_create(name, 0);\n"
      "  shm_unlink(name);\n"
      "  return renameat2(folder, \"a\", folder, \"b\", 0) + open(\"/x\", O_RDONLY);\n"
      "}\n";
  EXPECT_EQ(FileJobs("s.cpp", sample), (std::vector<Found>{{"s.cpp", "Writer", "openat for writing"},
                                                           {"s.cpp", "Writer", "fopen for writing"},
                                                           {"s.cpp", "Writer", "remove"},
                                                           {"s.cpp", "Writer", "Hra6_Ku__TempCreate"},
                                                           {"s.cpp", "Writer", "chmod"},
                                                           {"s.cpp", "Writer", "fchown"},
                                                           {"s.cpp", "Writer", "mkdirat"},
                                                           {"s.cpp", "Writer", "mkdtemp"},
                                                           {"s.cpp", "Writer", "shm_open for writing"},
                                                           {"s.cpp", "Writer", "shm_unlink"},
                                                           {"s.cpp", "Writer", "renameat2"}}));
  // Each other way a writer may be spelled is found, each site on its own;
  // what only looks like one is not.
  struct Spelled {
    const char* What;
    const char* Source;
    std::vector<Found> Expected;
  };
  const auto at = [](const char* job, int nth = 1) { return Found{"s.cpp", "F", job, nth}; };
  const Spelled rows[] = {
      {"a call from the global namespace", "void F(const char* p) {\n  ::unlink(p);\n}\n", {at("unlink")}},
      {"the system call by its number",
       "void F(int d, const char* p) {\n  syscall(SYS_unlinkat, d, p, 0);\n"
       "  syscall(SYS_openat2, d, p, &how, sizeof how);\n  syscall(SYS_getpid);\n}\n",
       {at("unlinkat"), at("openat2 with flags held elsewhere")}},
      {"the C library's calls through std::",
       "void F(const char* p) {\n  std::rename(p, \"b\");\n  std::remove(p);\n  FILE* f = std::fopen(p, \"w\");\n}\n",
       {at("rename"), at("remove"), at("fopen for writing")}},
      {"std::remove of a range and std::copy: algorithms",
       "void F(std::vector<int>& v) {\n  v.erase(std::remove(v.begin(), v.end(), 1), v.end());\n"
       "  std::copy(v.begin(), v.end(), v.begin());\n}\n",
       {}},
      {"a namespace alias of std::filesystem",
       "namespace fs = std::filesystem;\nvoid F(const char* p) {\n  fs::remove_all(p);\n  fs :: rename(p, p);\n}\n",
       {at("remove_all"), at("rename")}},
      {"an alias another source makes", "void F(const char* p) {\n  stdfs::create_directories(p);\n}\n",
       {at("create_directories")}},
      {"another namespace's or class's function of the same name",
       "void F(const char* p) {\n  Trash::remove(p);\n  list.unlink(p);\n  node->rename(p);\n}\n", {}},
      {"an open whose flags are held in a variable",
       "void F(const char* p, int flags) {\n  open(p, flags);\n  openat(3, p, flags | O_CLOEXEC, 0600);\n"
       "  open(p, O_RDONLY | O_CLOEXEC);\n  open(p, last ? O_RDONLY : flags);\n"
       "  open(p, O_RDONLY | (nofollow ? O_NOFOLLOW : 0));\n}\n",
       {at("open with flags held elsewhere"), at("openat with flags held elsewhere"),
        at("open with flags held elsewhere", 2)}},
      {"an fopen whose mode is held in a variable",
       "void F(const char* p, const char* mode) {\n  FILE* f = fopen(p, mode);\n  fclose(f);\n}\n",
       {at("fopen with a mode held elsewhere")}},
      {"streams that write",
       "void F(const char* p) {\n  std::ofstream out(p);\n  std::fstream both(p, std::ios::in | std::ios::out);\n"
       "  std::ofstream(p) << 1;\n  std::ifstream in(p);\n}\n",
       {at("ofstream"), at("fstream"), at("ofstream", 2)}},
      {"a file job set in a table, a pointer or handed on",
       "struct Job { const char* Name; int (*Call)(const char*); };\n"
       "void F(const char* p) {\n  static const Job kJobs[] = {{\"rm\", unlink}, {\"rmdir\", rmdir}};\n"
       "  int (*op)(const char*, const char*) = rename;\n  auto* o = &open;\n  Each(p, ::chmod);\n"
       "  Each(p, std::filesystem::remove_all);\n}\n",
       {at("unlink as a value"), at("rmdir as a value"), at("rename as a value"), at("open as a value"),
        at("chmod as a value"), at("remove_all as a value")}},
      {"a variable or a function of the file's own named as a file job is none",
       "void F(const char* link) {\n  char remove[8];\n  Use(link, remove);\n  for (u32& copy : all) Use(copy);\n"
       "  auto open = [](int) { return 0; };\n  open(1);\n  Each(open);\n}\n",
       {}},
      {"two removals in one function, each a site of its own",
       "void F(const char* p) {\n  unlink(p);\n  if (p) unlink(\"other\");\n}\n", {at("unlink"), at("unlink", 2)}},
  };
  for (const Spelled& row : rows)
    EXPECT_EQ(FileJobs("s.cpp", row.Source, FileJob, {"stdfs"}), row.Expected) << row.What;
  // A named departure names one site: the second removal in its function is
  // found unnamed.
  {
    const std::set<Found> named = {at("unlink")};
    std::vector<Found> unnamed;
    for (const Found& f : FileJobs("s.cpp", rows[std::size(rows) - 1].Source))
      if (!named.count(f)) unnamed.push_back(f);
    EXPECT_EQ(unnamed, std::vector<Found>{at("unlink", 2)});
  }

  const std::string layer = "Dy02__Hra/Hra6_Ku/";
  const std::vector<std::pair<std::string, std::string>> sources = ProgramSources();
  const std::set<std::string> aliases = ProgramAliases(sources);
  std::set<Found> found;
  size_t design = 0;
  for (const auto& [rel, text] : sources) {
    design += rel.rfind("Kri02__Dx_DESIGN/", 0) == 0;
    if (rel.rfind(layer, 0) == 0) continue;
    for (const Found& f : FileJobs(rel, text, FileJob, aliases)) found.insert(f);
  }
  ASSERT_GT(sources.size(), 500u) << "the program's sources were read";
  ASSERT_GT(design, 10u) << "the design's sources were read";
  std::set<Found> named;
  for (const Departure& d : kDepartures) named.insert(d.Where);
  std::vector<Found> unnamed, gone;
  for (const Found& f : found)
    if (!named.count(f)) unnamed.push_back(f);
  for (const Found& f : named)
    if (!found.count(f)) gone.push_back(f);
  std::string listed;
  for (const Found& f : unnamed) listed += Listed(f);
  EXPECT_TRUE(unnamed.empty()) << "writers outside the file layer's one save, not named as departures:\n" << listed;
  std::string stale;
  for (const Found& f : gone) stale += Listed(f);
  EXPECT_TRUE(gone.empty()) << "departures named that the code no longer makes (take them out of the table):\n"
                            << stale;
}

// An open of a file for reading by the C library's own door: it waits on a
// FIFO at the name, reads a device, and plays back no journal a killed
// write in place left, where the one open for reading
// (Hra6_Ku__StreamOpenRegular) refuses the first two at once and plays the
// journal back before the read.
std::string ReadJob(const Use& u) {
  if (!Library(u)) return "";
  if ((u.Name == "fopen" || u.Name == "freopen" || u.Name == "fopen64" || u.Name == "freopen64") && u.Called)
    return u.Name + " for reading";
  return u.Name == "ifstream" || u.Name == "wifstream" || u.Name == "basic_ifstream" ? u.Name + " for reading" : "";
}

TEST(OneSave, EveryReadOfAFileByPathGoesThroughTheOneOpenButTheSystemsOwnFiles) {
  EXPECT_EQ(FileJobs("s.cpp", "static void Reader(const char* p) {\n  FILE* f = fopen(p, \"rb\");\n}\n", ReadJob),
            (std::vector<Found>{{"s.cpp", "Reader", "fopen for reading"}}));
  // The kernel's own files, which no user makes or writes in place.
  const std::set<Found> named = {
      {"Dy02__Hra/Hra6_Ku/SystemQuery.cpp", "Hra6_Ku__JxChe__Cha", "fopen for reading"},  // /proc/mounts
      {"Dy00__Hrz/Hrz5_Ki/SingleInstance.cpp", "CommandName", "fopen for reading"},  // /proc/<pid>/comm
      {"Dy02__Hra/Hra6_Ku/JournalKey.cpp", "MountedWith", "fopen for reading"},  // /proc/self/mountinfo
  };
  const std::vector<std::pair<std::string, std::string>> sources = ProgramSources();
  const std::set<std::string> aliases = ProgramAliases(sources);
  std::set<Found> found;
  for (const auto& [rel, text] : sources)
    for (const Found& f : FileJobs(rel, text, ReadJob, aliases)) found.insert(f);
  std::string listed;
  for (const Found& f : found) listed += Listed(f);
  EXPECT_EQ(found, named) << "the reads found:\n" << listed;
}

// ---------------------------------------------------------------------------
// What the programs the program starts are told to do. A spawned program's
// file work is the program's own as much as a call's: every place that
// starts one (the C library's spawns, execs, popen and system, and every
// helper of the program's own that passes an argument vector or a command
// text on to one) is read for the programs it names and the arguments it
// gives them, and a program that writes, removes, moves or links files
// there must be a named departure.

// One function of a source as FileJobs names it: its definition's text up to
// its body, and its text up to the next definition.
struct Chunk {
  std::string File, Name, Signature, Text;
};

std::vector<Chunk> Chunks(const std::string& file, const std::string& source) {
  const std::string text = Uncommented(source);
  std::vector<Chunk> out{{file, "(file scope)", "", ""}};
  for (size_t start = 0; start < text.size();) {
    const size_t newline = text.find('\n', start);
    const size_t end = newline == std::string::npos ? text.size() : newline + 1;
    const std::string name = Defined(text.substr(start, (newline == std::string::npos ? end : newline) - start));
    if (!name.empty()) {
      const size_t body = text.find_first_of("{;", start);
      out.push_back({file, name, text.substr(start, (body == std::string::npos ? text.size() : body) - start), ""});
    }
    out.back().Text += text.substr(start, end - start);
    start = end;
  }
  return out;
}

// Where the literal that opens at text[i] ('"' or '\'') closes.
size_t LiteralEnd(const std::string& text, size_t i) {
  const char quote = text[i];
  for (++i; i < text.size() && text[i] != quote && text[i] != '\n'; ++i)
    if (text[i] == '\\') ++i;
  return i;
}

struct Literal {
  size_t At;  // its opening quote
  std::string Text;
};

struct Call {
  std::string Name;
  size_t Paren;
};

// The calls and the string literals of a function's body (past its
// definition's text), and the names it uses as values (a function put in a
// table or handed on, never called here). A member call is another thing; a
// qualified one only when it is the standard library's.
void BodyRead(const Chunk& c, std::vector<Call>* calls, std::vector<Literal>* literals,
              std::vector<std::string>* values) {
  const std::string& t = c.Text;
  for (size_t i = c.Signature.size(); i < t.size(); ++i) {
    if (t[i] == '"' || t[i] == '\'') {
      const size_t end = LiteralEnd(t, i);
      if (t[i] == '"') literals->push_back({i, t.substr(i + 1, end - i - 1)});
      i = end;
      continue;
    }
    if (!Word(t[i]) || (i > 0 && Word(t[i - 1]))) continue;
    size_t end = i;
    while (end < t.size() && Word(t[end])) ++end;
    size_t paren = end;
    while (paren < t.size() && t[paren] == ' ') ++paren;
    const bool member = i > 0 && (t[i - 1] == '.' || t[i - 1] == '>');
    const bool qualified = i > 1 && t[i - 1] == ':' && t.compare(i > 5 ? i - 5 : 0, 5, "std::") != 0;
    if (paren < t.size() && t[paren] == '(' && !member && !qualified) calls->push_back({t.substr(i, end - i), paren});
    else if (!member && !qualified && !isdigit((unsigned char)t[i])) values->push_back(t.substr(i, end - i));
    i = end - 1;
  }
}

// The string literals inside the parentheses that open at paren.
std::vector<std::string> CallLiterals(const std::string& t, size_t paren) {
  std::vector<std::string> out;
  int depth = 0;
  for (size_t i = paren; i < t.size(); ++i) {
    if (t[i] == '"' || t[i] == '\'') {
      const size_t end = LiteralEnd(t, i);
      if (t[i] == '"') out.push_back(t.substr(i + 1, end - i - 1));
      i = end;
    } else if (t[i] == '(') {
      ++depth;
    } else if (t[i] == ')' && --depth == 0) {
      break;
    }
  }
  return out;
}

// Whether a literal stands where an argument vector names its program: the
// first of a brace list (but one a member call such as a vector's insert
// adds to one begun before), or what is put at [0]. No program's name begins
// with '-'.
bool Head(const std::string& t, size_t at) {
  if (t.compare(at, 2, "\"-") == 0) return false;
  size_t p = at;
  while (p > 0 && (t[p - 1] == ' ' || t[p - 1] == '\n')) --p;
  if (p > 0 && t[p - 1] == '{') {
    size_t q = p - 1;
    while (q > 0 && (t[q - 1] == ' ' || t[q - 1] == '\n')) --q;
    if (q == 0 || (t[q - 1] != ',' && t[q - 1] != '(')) return true;
    for (int depth = 0; q > 0; --q) {  // back to the call the list is an argument of
      if (t[q - 1] == ')') ++depth;
      if (t[q - 1] == '(' && depth-- == 0) break;
    }
    if (q == 0) return true;
    --q;
    while (q > 0 && t[q - 1] == ' ') --q;
    while (q > 0 && Word(t[q - 1])) --q;
    return q == 0 || (t[q - 1] != '.' && t[q - 1] != '>');
  }
  if (p == 0 || t[p - 1] != '=') return false;
  --p;
  while (p > 0 && t[p - 1] == ' ') --p;
  return p >= 3 && t.compare(p - 3, 3, "[0]") == 0;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// How a program does file work: on every run, never (it reads, shows or
// plays), or when it is given one of the arguments listed (an option, or a
// subcommand). A name ending in '-' stands for every program it begins.
enum Writes { kAlways, kNever, kWhen };
struct ProgramRule {
  const char* Name;
  Writes How;
  const char* When;
};
constexpr ProgramRule kProgramRules[] = {
    {"rm", kAlways, ""},       {"mv", kAlways, ""},       {"cp", kAlways, ""},       {"ln", kAlways, ""},
    {"install", kAlways, ""},  {"touch", kAlways, ""},    {"mkdir", kAlways, ""},    {"rmdir", kAlways, ""},
    {"tee", kAlways, ""},      {"dd", kAlways, ""},       {"truncate", kAlways, ""}, {"chmod", kAlways, ""},
    {"chown", kAlways, ""},    {"chgrp", kAlways, ""},    {"shred", kAlways, ""},    {"unlink", kAlways, ""},
    {"patch", kAlways, ""},    {"tar", kAlways, ""},      {"unzip", kAlways, ""},    {"rsync", kAlways, ""},
    {"strip", kAlways, ""},    {"objcopy", kAlways, ""},  {"ar", kAlways, ""},       {"ld", kAlways, ""},
    {"lld", kAlways, ""},      {"ld.lld", kAlways, ""},   {"gcc", kAlways, ""},      {"g++", kAlways, ""},
    {"cc", kAlways, ""},       {"c++", kAlways, ""},      {"clang", kAlways, ""},    {"clang++", kAlways, ""},
    // wget saves what it fetched in the folder it runs in unless told where.
    {"wget", kAlways, ""},     {"update-", kAlways, ""},  {"gtk-update-icon-cache", kAlways, ""},
    {"sed", kWhen, "-i --in-place"},
    {"curl", kWhen, "-o --output -O --remote-name --remote-name-all --output-dir -D --dump-header -c --cookie-jar"},
    {"git", kWhen,
     "add am apply branch checkout cherry-pick clean clone commit config fetch gc init merge mv pull push rebase "
     "reset restore revert rm stash submodule switch tag update-index worktree"},
    {"xdg-open", kNever, ""},
    {"xdg-", kWhen, "install uninstall forceupdate default set"},
    {"nm", kNever, ""},        {"notify-send", kNever, ""}, {"zenity", kNever, ""},  {"aplay", kNever, ""},
    {"desktop-file-validate", kNever, ""},                {"code", kNever, ""},
};
// What tells a program not in the table to write a file.
constexpr const char* kOutputOptions = "-o -O --output --output-file --output_file --output-document";

// Whether argument gives option (or subcommand) listed: itself, "--long=...",
// or a short one with its value joined ("-i.bak", "-ofile") where prefix.
bool Gives(const std::string& argument, const std::string& listed, bool prefix) {
  if (argument == listed) return true;
  if (listed.rfind("--", 0) == 0) return argument.rfind(listed + "=", 0) == 0;
  return prefix && listed.size() == 2 && listed[0] == '-' && argument.rfind("--", 0) != 0 &&
         argument.rfind(listed, 0) == 0;
}

// The file work of program (a path or a name) given arguments, as a job
// ("runs rm", "runs git add commit"), or "". A shell's job is its command
// text's.
std::string ProgramJob(const std::string& program, const std::vector<std::string>& arguments) {
  const std::string name = program.substr(program.rfind('/') + 1);
  if (name == "sh" || name == "bash" || name == "dash") {
    std::string jobs;
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
      const std::vector<std::string> words = Words(arguments[i + 1]);
      if (arguments[i] != "-c" || words.empty()) continue;
      const std::string job = ProgramJob(words[0], std::vector<std::string>(words.begin() + 1, words.end()));
      if (!job.empty()) jobs += (jobs.empty() ? "" : ", ") + job;
    }
    return jobs;
  }
  const ProgramRule* rule = nullptr;
  for (const ProgramRule& r : kProgramRules)
    if (name == r.Name) rule = &r;
  for (const ProgramRule& r : kProgramRules) {
    const std::string n = r.Name;
    if (!rule && n.back() == '-' && name.rfind(n, 0) == 0) rule = &r;
  }
  if (rule && rule->How == kAlways) return "runs " + name;
  if (rule && rule->How == kNever) return "";
  std::string given;
  for (const std::string& listed : Words(rule ? rule->When : kOutputOptions))
    for (const std::string& a : arguments)
      if (Gives(a, listed, rule != nullptr)) {
        given += " " + listed;
        break;
      }
  return given.empty() ? "" : "runs " + name + given;
}

// Whether a function's definition takes an argument vector or a command text
// (and so, spawning, passes its caller's on).
bool TakesProgram(const std::string& signature) {
  const size_t paren = signature.find('(');
  if (paren == std::string::npos) return false;
  const std::string parameters = signature.substr(paren);
  for (const char* name : {"argv", "args", "words", "command"})
    for (size_t at = parameters.find(name); at != std::string::npos; at = parameters.find(name, at + 1)) {
      const size_t end = at + strlen(name);
      if (!Word(parameters[at - 1]) && (end >= parameters.size() || !Word(parameters[end]))) return true;
    }
  return false;
}

// Every place in sources (file name, text) that starts a program doing file
// work, with the program and what makes it one; a place whose program no
// literal names is one too ("runs a program it does not name"). The
// program's exported helpers carry their module's prefix ("__") and are
// known everywhere; any other helper is its own file's.
std::vector<Found> SpawnJobs(const std::vector<std::pair<std::string, std::string>>& sources) {
  std::vector<Chunk> chunks;
  for (const auto& [file, text] : sources)
    for (Chunk& c : Chunks(file, text)) chunks.push_back(std::move(c));
  std::vector<std::vector<Call>> calls(chunks.size());
  std::vector<std::vector<Literal>> literals(chunks.size());
  std::vector<std::vector<std::string>> values(chunks.size());
  for (size_t i = 0; i < chunks.size(); ++i) BodyRead(chunks[i], &calls[i], &literals[i], &values[i]);
  // A spawner's key: its name, with its file where it is the file's own.
  auto key = [](const std::string& file, const std::string& name) {
    return name.find("__") != std::string::npos ? name : file + ":" + name;
  };
  std::map<std::string, std::set<std::string>> spawners;  // what each names itself
  const std::set<std::string> library = {"posix_spawn", "posix_spawnp", "execv",   "execve",  "execvp",
                                         "execvpe",     "execl",        "execle",  "execlp",  "fexecve",
                                         "popen",       "system",       "SDL_CreateProcess"};
  for (const std::string& start : library) spawners[start];
  auto spawns = [&](size_t i, const Call& call) {
    return spawners.count(call.Name) || spawners.count(key(chunks[i].File, call.Name));
  };
  auto spawner = [&](size_t i, const Call& call) -> const std::set<std::string>& {
    return spawners.count(call.Name) ? spawners[call.Name] : spawners[key(chunks[i].File, call.Name)];
  };
  // The programs a place names: its argument vectors' heads, the first text
  // it hands a spawner (a path, or a command text's first word), and those
  // of the helpers it calls.
  auto programs = [&](size_t i) {
    std::set<std::string> named;
    for (const Literal& l : literals[i])
      if (Head(chunks[i].Text, l.At)) named.insert(l.Text);
    for (const Call& call : calls[i]) {
      if (!spawns(i, call)) continue;
      const std::vector<std::string> given = CallLiterals(chunks[i].Text, call.Paren);
      const std::vector<std::string> words = given.empty() ? given : Words(given[0]);
      if (!words.empty()) named.insert(words[0]);
      for (const std::string& p : spawner(i, call)) named.insert(p);
    }
    return named;
  };
  std::set<size_t> helpers;
  for (bool more = true; more;) {
    more = false;
    for (size_t i = 0; i < chunks.size(); ++i) {
      if (!TakesProgram(chunks[i].Signature)) continue;
      bool spawning = false;
      for (const Call& call : calls[i]) spawning = spawning || spawns(i, call);
      if (!spawning) continue;
      std::set<std::string>& named = spawners[key(chunks[i].File, chunks[i].Name)];
      const std::set<std::string> now = programs(i);
      more = more || !helpers.count(i) || now != named;
      helpers.insert(i);
      named = now;
    }
  }
  std::set<Found> found;
  for (size_t i = 0; i < chunks.size(); ++i) {
    bool spawning = false;
    for (const Call& call : calls[i]) spawning = spawning || spawns(i, call);
    if (!spawning) continue;
    std::vector<std::string> arguments;
    for (const Literal& l : literals[i]) arguments.push_back(l.Text);
    for (const Call& call : calls[i]) {
      const std::vector<std::string> given = spawns(i, call) ? CallLiterals(chunks[i].Text, call.Paren)
                                                              : std::vector<std::string>{};
      if (!given.empty())
        for (const std::string& w : Words(given[0])) arguments.push_back(w);
    }
    const std::set<std::string> named = programs(i);
    if (named.empty() && !helpers.count(i))
      found.insert({chunks[i].File, chunks[i].Name, "runs a program it does not name"});
    for (const std::string& program : named) {
      const std::string job = ProgramJob(program, arguments);
      if (!job.empty()) found.insert({chunks[i].File, chunks[i].Name, job});
    }
  }
  // A helper that starts what its caller names, put in a table or handed on
  // as a value, starts whatever program its callers there name, and no call
  // here shows which: the bridge's tables give packages their starts this
  // way. (The C library's own starts are left out: "system" names a record
  // as often.)
  for (size_t i = 0; i < chunks.size(); ++i)
    for (const std::string& value : values[i])
      if (!library.count(value) && (spawners.count(value) || spawners.count(key(chunks[i].File, value))))
        found.insert({chunks[i].File, chunks[i].Name, "hands on a start of any program: " + value});
  return std::vector<Found>(found.begin(), found.end());
}

// The departures among the programs the program starts: what each writes,
// and why it may.
const Departure kSpawnDepartures[] = {
    {{"Dy00__Hrz/Hrz5_Ki/BridgeTables.cpp", "(file scope)",
      "hands on a start of any program: Hrz4_Bu__MoTra__Smx_wi__KoRi"},
     "the command bridge (LAUNCH +40): a package runs the program its own command text names, as the user, with "
     "no more rights than the package's own code has; the text is split into an argument vector and anything "
     "only a shell could give meaning to is refused, so no text of the user's becomes a command"},
    {{"Dy00__Hrz/Hrz6_Tro/ShaderModuleBuild.cpp", "Hrz6_Tro__MoDz__Trz_CC__KoRi", "runs g++"},
     "the shader module build's compiler and linker: started in the sources' folder walked to, they write only "
     "their outputs in the object folder walked to, named through its inherited descriptor (/proc/self/fd/<n>), "
     "each name freed first of whatever sat there"},
    {{"Dy00__Hrz/Hrz6_Tro/ShaderModuleBuild.cpp", "Hrz6_Tro__MoDz__Trz_CC__KoRi", "runs strip"},
     "strip reads the module the build just linked by its descriptor and writes the stripped one anew at the "
     "module's name, freed first, in the module folder walked to (named through its inherited descriptor)"},
    {{"Dy02__Hra/Hra4_Bru/Download.cpp", "Hra4_Bru__ToKzMi__Sy01_SHELL_CURL__Yz_q", "runs curl -o"},
     "the download's fall-back writes only /proc/self/fd/3, the temporary of the one save it was handed: the name "
     "takes it only at that save's commit (a writer of the writer rows below)"},
    {{"Dy02__Hra/Hra4_Bru/Download.cpp", "Hra4_Bru__ToKzMi__Sy02_SHELL_WGET__Yz_q", "runs wget"},
     "the other fall-back, -O the same temporary of the one save"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "IconCachesUpdate", "runs update-icon-caches"},
     "the desktop's own icon caches, in the icon themes of the integration's data folder"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "IconsForceUpdate", "runs xdg-icon-resource forceupdate"},
     "the desktop's own icon theme index, in the user's mode"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "DesktopDatabaseUpdate", "runs update-desktop-database"},
     "the desktop's own database of the entries' folder the program installs its entry in"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "MimeDatabaseUpdate", "runs update-mime-database"},
     "the desktop's own MIME database in the integration's data folder"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "InstallIcon", "runs xdg-icon-resource install"},
     "the program's icons copied into the desktop's icon theme, in the user's mode"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "Hrz7_Kru__DesktopInstall", "runs xdg-mime install"},
     "the package type registered in the desktop's MIME database, in the user's mode"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "Hrz7_Kru__DesktopUninstall", "runs xdg-desktop-icon uninstall"},
     "the uninstall takes the program's own entry off the desktop"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "Hrz7_Kru__DesktopUninstall", "runs xdg-icon-resource uninstall"},
     "the uninstall takes the program's own icons out of the desktop's icon theme"},
    {{"Dy00__Hrz/Hrz7_Kru/DesktopInstall.cpp", "Hrz7_Kru__DesktopUninstall", "runs xdg-mime uninstall"},
     "the uninstall takes the package type out of the desktop's MIME database"},
    {{"Dy01__Hrx/Hrx2_Tz/DeviceOperations/DeveloperOperations.cpp",
      "JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__Me_GITHUB", "runs git add commit pull push"},
     "the publish step: git on the SDK folder's own work tree, checked first to be its top, writes that work "
     "tree and its repository"},
};

TEST(OneSave, EveryProgramStartedThatWritesFilesIsANamedDeparture) {
  // The finder finds each kind of start and of argument as the sources write
  // them, and only those.
  struct Row {
    const char* What;
    std::vector<std::pair<std::string, std::string>> Sources;
    std::vector<Found> Expected;
  };
  const std::string helpers =
      "int Orv__Run(const char* const* argv) {\n"
      "  return posix_spawnp(&pid, argv[0], nullptr, nullptr, (char* const*)argv, environ);\n"
      "}\n"
      "int Orv__Command(const char* command) { return system(command); }\n";
  const std::string step =
      "static int Step(int folder, const std::vector<std::string>& words) {\n"
      "  std::vector<const char*> argv = Pointers(words);\n"
      "  return posix_spawnp(&pid, argv[0], nullptr, nullptr, (char* const*)argv.data(), environ);\n"
      "}\n";
  const Row rows[] = {
      {"an argument vector to posix_spawnp",
       {{"s.cpp",
         "static void Clear(const char* name) {\n"
         "  const char* argv[] = {\"rm\", \"-f\", name, nullptr};\n"
         "  posix_spawnp(&pid, argv[0], nullptr, nullptr, (char* const*)argv, environ);\n"
         "}\n"}},
       {{"s.cpp", "Clear", "runs rm"}}},
      {"a path put at [0], to posix_spawn",
       {{"s.cpp",
         "static void Move(const char* from, const char* to) {\n"
         "  const char* list[4] = {nullptr, from, to, nullptr};\n"
         "  list[0] = \"/bin/mv\";\n"
         "  posix_spawn(&pid, list[0], nullptr, nullptr, (char* const*)list, environ);\n"
         "}\n"}},
       {{"s.cpp", "Move", "runs mv"}}},
      {"execlp's own arguments",
       {{"s.cpp", "void Link(const char* a, const char* b) { execlp(\"ln\", \"ln\", \"-s\", a, b, nullptr); }\n"}},
       {{"s.cpp", "Link", "runs ln"}}},
      {"command texts to popen and system; sed writes only with -i",
       {{"s.cpp",
         "static void Edit() {\n"
         "  FILE* p = popen(\"sed -i.bak s/a/b/ f\", \"r\");\n"
         "  system(\"touch stamp\");\n"
         "}\n"
         "static void Show() { FILE* p = popen(\"sed s/a/b/ f\", \"r\"); }\n"}},
       {{"s.cpp", "Edit", "runs sed -i"}, {"s.cpp", "Edit", "runs touch"}}},
      {"a shell's command text",
       {{"s.cpp",
         "void Wipe() {\n"
         "  const char* argv[] = {\"sh\", \"-c\", \"rm -rf cache\", nullptr};\n"
         "  execv(\"/bin/sh\", (char* const*)argv);\n"
         "}\n"}},
       {{"s.cpp", "Wipe", "runs rm"}}},
      {"the program's own helpers, found by the start they make, from another file",
       {{"shell.cpp", helpers},
        {"user.cpp",
         "void Publish(const char* f) {\n"
         "  const char* argv[] = {\"git\", \"-C\", f, \"commit\", \"-m\", \"x\", nullptr};\n"
         "  Orv__Run(argv);\n"
         "}\n"
         "void Top(const char* f) {\n"
         "  const char* argv[] = {\"git\", \"-C\", f, \"rev-parse\", \"--show-toplevel\", nullptr};\n"
         "  Orv__Run(argv);\n"
         "}\n"
         "void Copy() { Orv__Command(\"cp a b\"); }\n"}},
       {{"user.cpp", "Copy", "runs cp"}, {"user.cpp", "Publish", "runs git commit"}}},
      {"a helper put in a table or handed on: whatever its caller there names; a name as a value is no start",
       {{"shell.cpp", helpers},
        {"table.cpp",
         "const Bridge kBridge = {\n"
         "    1,\n"
         "    Orv__Command,\n"
         "    Orv__Other,\n"
         "};\n"
         "static int (*const kRun)(const char* const*) = Orv__Run;\n"
         "void Later(Queue* q, const char* system) { q->Push(Orv__Run); Use(system); }\n"
         "static int Step(const char* const* argv) { return Orv__Run(argv); }\n"},
        {"other.cpp", "int Count(int Step) { return Step + 1; }\n"}},
       {{"table.cpp", "(file scope)", "hands on a start of any program: Orv__Command"},
        {"table.cpp", "(file scope)", "hands on a start of any program: Orv__Run"},
        {"table.cpp", "Later", "hands on a start of any program: Orv__Run"}}},
      {"a helper that names its program, its caller the subcommand",
       {{"s.cpp",
         "static int RunGit(const char* folder, const char* const* args) {\n"
         "  const char* argv[8] = {\"git\", \"-C\", folder};\n"
         "  Append(argv, args);\n"
         "  return posix_spawnp(&pid, argv[0], nullptr, nullptr, (char* const*)argv, environ);\n"
         "}\n"
         "void Publish(const char* f) {\n"
         "  static const char* const kAdd[] = {\"add\", \"-A\", nullptr};\n"
         "  RunGit(f, kAdd);\n"
         "}\n"
         "void Top(const char* f) {\n"
         "  static const char* const kTop[] = {\"rev-parse\", \"--show-toplevel\", nullptr};\n"
         "  RunGit(f, kTop);\n"
         "}\n"}},
       {{"s.cpp", "Publish", "runs git add"}}},
      {"vectors built in steps through a file's own helper; nm only reads",
       {{"s.cpp", step +
                      "int Build(int folder) {\n"
                      "  std::vector<std::string> compile{\"g++\", \"-c\"};\n"
                      "  compile.insert(compile.end(), {\"a.cpp\", \"-o\", \"a.o\"});\n"
                      "  Step(folder, compile);\n"
                      "  Step(folder, {\"strip\", \"a.so\"});\n"
                      "  return Step(folder, {\"nm\", \"-o\", \"a.so\"});\n"
                      "}\n"}},
       {{"s.cpp", "Build", "runs g++"}, {"s.cpp", "Build", "runs strip"}}},
      {"a file's own helper is another file's other function",
       {{"a.cpp", step}, {"b.cpp", "int Walk(int folder) { return Step(folder, {\"rm\", \"x\"}); }\n"}},
       {}},
      {"downloads: curl only told an output, wget always",
       {{"s.cpp",
         "int Fetch(const char* url) {\n"
         "  const char* a[] = {\"curl\", \"--fail\", \"--output=/proc/self/fd/3\", url, nullptr};\n"
         "  return execvp(a[0], (char* const*)a);\n"
         "}\n"
         "int Show(const char* url) {\n"
         "  const char* a[] = {\"curl\", \"--fail\", url, nullptr};\n"
         "  return execvp(a[0], (char* const*)a);\n"
         "}\n"
         "int Get(const char* url) {\n"
         "  const char* a[] = {\"wget\", \"-q\", url, nullptr};\n"
         "  return execvp(a[0], (char* const*)a);\n"
         "}\n"}},
       {{"s.cpp", "Fetch", "runs curl --output"}, {"s.cpp", "Get", "runs wget"}}},
      {"desktop tools: installs and databases, not queries nor the opener",
       {{"s.cpp",
         "void Register(const char* xml) {\n"
         "  const char* install[] = {\"xdg-mime\", \"install\", \"--mode\", \"user\", xml, nullptr};\n"
         "  posix_spawnp(&pid, install[0], nullptr, nullptr, (char* const*)install, environ);\n"
         "  const char* database[] = {\"update-desktop-database\", \"/x\", nullptr};\n"
         "  posix_spawnp(&pid, database[0], nullptr, nullptr, (char* const*)database, environ);\n"
         "}\n"
         "void Query(const char* f) {\n"
         "  const char* query[] = {\"xdg-mime\", \"query\", \"filetype\", f, nullptr};\n"
         "  posix_spawnp(&pid, query[0], nullptr, nullptr, (char* const*)query, environ);\n"
         "  const char* open[] = {\"xdg-open\", f, nullptr};\n"
         "  posix_spawnp(&pid, open[0], nullptr, nullptr, (char* const*)open, environ);\n"
         "}\n"}},
       {{"s.cpp", "Register", "runs update-desktop-database"}, {"s.cpp", "Register", "runs xdg-mime install"}}},
      {"a program not in the table told an output; a program no literal names",
       {{"s.cpp",
         "void Shrink() {\n"
         "  const char* argv[] = {\"convert\", \"in.png\", \"-o\", \"out.png\", nullptr};\n"
         "  posix_spawnp(&pid, argv[0], nullptr, nullptr, (char* const*)argv, environ);\n"
         "}\n"
         "void Open(const char* name) { posix_spawnp(&pid, name, nullptr, nullptr, Vector(name), environ); }\n"}},
       {{"s.cpp", "Open", "runs a program it does not name"}, {"s.cpp", "Shrink", "runs convert -o"}}},
      {"comments, logs, tables and vectors no start takes",
       {{"s.cpp",
         "// posix_spawnp(&pid, \"rm\", nullptr, nullptr, argv, environ);\n"
         "static const char* const kTools[] = {\"rm\", \"mv\"};\n"
         "void Log() { printf(\"system(\\\"rm -rf x\\\")\"); const char* t[] = {\"rm\", \"x\"}; Use(t); }\n"
         "void Run() {\n"
         "  /* system(\"rm x\") */ const char* argv[] = {\"xdg-open\", \"x\", nullptr};\n"
         "  Log(\"rm -f failed: %s\", \"-o\", '\"');\n"
         "  posix_spawnp(&pid, argv[0], nullptr, nullptr, (char* const*)argv, environ);\n"
         "}\n"}},
       {}},
  };
  for (const Row& row : rows) EXPECT_EQ(SpawnJobs(row.Sources), row.Expected) << row.What;

  const std::vector<std::pair<std::string, std::string>> sources = ProgramSources();
  ASSERT_GT(sources.size(), 500u) << "the program's sources were read";
  std::set<Found> found, named;
  for (const Found& f : SpawnJobs(sources)) found.insert(f);
  for (const Departure& d : kSpawnDepartures) named.insert(d.Where);
  std::string unnamed, gone;
  for (const Found& f : found)
    if (!named.count(f)) unnamed += "  " + f.File + ": " + f.Function + ": " + f.Job + "\n";
  for (const Found& f : named)
    if (!found.count(f)) gone += "  " + f.File + ": " + f.Function + ": " + f.Job + "\n";
  EXPECT_TRUE(unnamed.empty()) << "programs started that write, remove, move or link files, not named as "
                                  "departures:\n"
                               << unnamed;
  EXPECT_TRUE(gone.empty()) << "departures named that the code no longer makes (take them out of the table):\n"
                            << gone;
}

// ---------------------------------------------------------------------------
// Every writer through the same rows.

constexpr uid_t kOtherUser = 65533;

struct Writer {
  const char* What;
  const char* Name;              // the file it writes in the folder
  std::function<int()> Write;    // 1 when it answered success
  // A write of other bytes, for a writer that writes nothing where the file
  // holds what it would write already (null: Write).
  std::function<int()> Again = nullptr;
  const std::function<int()>& Next() const { return Again ? Again : Write; }
  // Where a row differs for a writer (each row says how):
  bool Empty = false;    // the bridge's create: the file it saves is empty
  bool Long = false;     // a download: hundreds of calls, the network's and a program's own among them
  bool LinkRefused = false;  // a link at its name is refused whatever it names (it may hold a name for a
                             // file kept elsewhere): a download, the bridge's create
};

class OneSaveWriters : public OrvantaEnv {
 protected:
  std::string Dir;  // the folder every writer writes in, inside the home (a system folder)
  std::string Security, StateText;
  // Each writes its file in Dir; it allocates nothing of its own (its paths
  // made here), so that an allocation failed in it is the writer's.
  std::vector<Writer> Writers;
  pdf_Document* Pdf = nullptr;
  // The downloads' peer: a real HTTP server on this machine, serving what
  // each download writes.
  TempDir Served;
  std::unique_ptr<peers::PythonPeer> Server;
  std::string Base, Urls[2], Paths[2];
  std::string Sources[2];  // the bridge's copy's source folders

  void SetUp() override {
    OrvantaEnv::SetUp();
    Hra4_Bru__NETSERV__YaFz();
    ASSERT_NE(Hra4_Bru__Ki_l.Library, nullptr) << "libcurl.so.4 is installed on this machine";
    for (const char* name : {"d.dm", "c.dm", "g.dm"}) WriteFile(Served / name, std::string("served ") + name);
    chmod(Served.Path.c_str(), 0755);
    Server = std::make_unique<peers::PythonPeer>(peers::kHttpServer, std::vector<std::string>{Served.Path,
                                                                                              Served / "record"});
    ASSERT_GT(Server->Port, 0) << "the HTTP peer listens";
    Base = Server->Url("/");
    HomeText = Home.Path + "/";
    SyKi_l.Paths[SYKI_PATH_HOME] = HomeText.data();
    // The plain user reaches the folder through the home.
    chmod(Home.Path.c_str(), 0755);
    Dir = Home.Path + "/w/";
    Security = Dir;
    SyKi_l.Paths[SYKI_PATH_SECURITY] = Security.data();
    // The journals of writes in place lie in the state folder: one both
    // users of the rows may make their own in.
    StateText = Home.Path + "/state/";
    ASSERT_EQ(mkdir(StateText.c_str(), 01777), 0);
    ASSERT_EQ(chmod(StateText.c_str(), 01777), 0);
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = StateText.data();
    SyKi_l.HtmlExportOn = 1;
    Hra7_Ta__LayoutDefaults();
    Pdf = pdf_create(595.0f, 842.0f, nullptr);
    ASSERT_NE(Pdf, nullptr);
    pdf_append_page(Pdf);
    const std::string dir = Dir;
    pdf_Document* pdf = Pdf;
    const char* base = Base.c_str();
    for (int i = 0; i < 2; ++i) {
      Urls[i] = Base + (i ? "g.dm" : "c.dm");
      Paths[i] = Dir + (i ? "g.dm" : "c.dm");
    }
    // A download program's: url into path, through the program's descriptor.
    const auto program = [](int (*method)(HriKx_v*, SwiCURL__Request*), const char* url, const char* path) {
      SwiCURL__Request request{};
      request.Url = url;
      request.OutputPath = path;
      return method(nullptr, &request) == 0 ? 1 : 0;
    };
    // The bridge's copy's sources, outside the folder written.
    for (const char* source : {"src", "src2"}) {
      const std::string folder = Home.Path + "/" + source;
      ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
      WriteFile(folder + "/k.bin", std::string("copied from ") + source);
      chmod((folder + "/k.bin").c_str(), 0644);
    }
    Sources[0] = Home.Path + "/src/";
    Sources[1] = Home.Path + "/src2/";
    Writers = {
        {"the bridge's write", "b.bin",
         [dir] {
           return Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi(nullptr, dir.c_str(), "b.bin", "new bytes", 9) == ORV_OK;
         }},
        {"the bridge's copy", "k.bin",
         [dir, from = Sources[0].c_str()] {
           return Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(nullptr, dir.c_str(), from, "k.bin") == ORV_OK;
         },
         [dir, from = Sources[1].c_str()] {
           return Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(nullptr, dir.c_str(), from, "k.bin") == ORV_OK;
         }},
        {"the PDF report's save", "r.pdf",
         [path = dir + "r.pdf", pdf] { return Hra7_Ta__PdfSave(nullptr, pdf, path.c_str()) == 0; }},
        {"the sentence export", "s.txt",
         [path = dir + "s.txt"] {
           static const u8 words[] = {0, 2};
           return Hre7_Me__DruDz__PyDruGru_Cha(nullptr, path.c_str(), words, 2) == ORV_OK;
         }},
        {"the layout state's save", "layout.dm",
         [dir] { return Hra7_Ta__INI_TxKu__Chy_y__KoRi(nullptr, dir.c_str(), "layout.dm"); }},
        {"the INI put", "p.ini",
         [path = dir + "p.ini"] { return HraTa__ToJy_INI__TreKeDru_y("s", "k", "new", path.c_str()); },
         [path = dir + "p.ini"] { return HraTa__ToJy_INI__TreKeDru_y("s", "k", "other", path.c_str()); }},
        {"the settings store", "Orvanta.settings.ini", [] { return (int)Hrz4_Bu__SettingStore("k", "new"); }},
        {"a whole file written (the installed files, the version file)", "v.dm",
         [path = dir + "v.dm"] {
           return Hra6_Ku__FileWriteNoted(nullptr, path.c_str(), "version", 7, 0666, nullptr) == 0;
         }},
        {"the download (the library's)", "d.dm",
         [base, folder = Dir.c_str()] { return Hra4_Bru__NETSERV__ToKzMi__Yz_q(nullptr, base, folder, "d.dm") == 0; },
         nullptr, false, true, true},
        {"the download through curl", "c.dm",
         [program, url = Urls[0].c_str(), path = Paths[0].c_str()] {
           return program(Hra4_Bru__ToKzMi__Sy01_SHELL_CURL__Yz_q, url, path);
         },
         nullptr, false, true, true},
        {"the download through wget", "g.dm",
         [program, url = Urls[1].c_str(), path = Paths[1].c_str()] {
           return program(Hra4_Bru__ToKzMi__Sy02_SHELL_WGET__Yz_q, url, path);
         },
         nullptr, false, true, true},
        {"the bridge's create", "n.bin",
         [folder = Dir.c_str()] {
           FILE* f = Hra6_Ku__ToKz__Chz__ToKzKy_l__KoRi(nullptr, folder, "n.bin");
           return f && fclose(f) == 0 ? 1 : 0;
         },
         nullptr, true, false, true},
    };
  }
  void TearDown() override {
    if (Pdf) pdf_destroy(Pdf);
    OrvantaEnv::TearDown();
  }
  // The group a file of owner's has here: the process's own for its user.
  static gid_t GroupOf(uid_t owner) { return owner == geteuid() ? getegid() : (gid_t)owner; }
  void Fresh(uid_t owner) {
    std::filesystem::remove_all(Dir);
    ASSERT_EQ(mkdir(Dir.c_str(), 0755), 0);
    ASSERT_EQ(chown(Dir.c_str(), owner, GroupOf(owner)), 0);
  }
  // The user's private file at name, with a second link "twin" beside it.
  void Private(const Writer& w, uid_t owner, bool twin) {
    const std::string path = Dir + w.Name;
    WriteFile(path, kOld);
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    ASSERT_EQ(chown(path.c_str(), owner, GroupOf(owner)), 0);
    if (twin) ASSERT_EQ(link(path.c_str(), (Dir + "twin").c_str()), 0);
  }
  // After a run of w that answered saved (or not), over a private file with
  // links names: the new bytes whole (as whole holds them) or the old ones,
  // at every name, mode and links as they were; nothing else in the folder
  // but names of the file layer's form.
  void Holds(const Writer& w, const std::string& whole, bool saved, nlink_t links) {
    const std::string path = Dir + w.Name;
    const std::string now = ReadFile(path);
    struct stat st {};
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_nlink, links);
    if (!saved) {
      EXPECT_EQ(now, kOld);
    } else if (std::string(w.Name) == "r.pdf") {
      // The PDF's identifier holds the time of its save: its length and its
      // end are what a whole one has.
      EXPECT_EQ(now.size(), whole.size());
      EXPECT_TRUE(now.ends_with("%%EOF\r\n"));
    } else {
      EXPECT_EQ(now, whole);
    }
    if (links == 2) EXPECT_EQ(ReadFile(Dir + "twin"), now);
    for (const auto& e : std::filesystem::directory_iterator(Dir)) {
      const std::string name = e.path().filename();
      EXPECT_TRUE(name == w.Name || (links == 2 && name == "twin") || Hra6_Ku__TempNameIs(name.c_str())) << name;
    }
  }
  // The new bytes of w, as a run of step (w's write when null) that nothing
  // failed writes them over the private file (with a second link: twin).
  std::string Whole(const Writer& w, bool twin, const std::function<int()>* step = nullptr) {
    Fresh(geteuid());
    Private(w, geteuid(), twin);
    EXPECT_EQ(FailCall(step ? *step : w.Write, 0, 0).Answer, 1);
    return ReadFile(Dir + w.Name);
  }
  static std::string Listing(const std::string& folder) {
    std::string names;
    for (const auto& [name, bytes] : Held(folder)) names += " " + name;
    return names;
  }
  // w's file as the program reads it: an INI or settings file through the
  // one reader of their look-ups (its lines, each with its line feed), any
  // other through the one open for reading. "(failed: <errno>)" when the
  // read failed.
  std::string ReadThrough(const Writer& w) const {
    const std::string path = Dir + w.Name;
    std::string bytes;
    int error = 0;
    if (path.ends_with(".ini")) {
      const auto line = [](void* user, FILE*, char* text, u32 length, int kind, int*) {
        ((std::string*)user)->append(text, length);
        if (kind != HRA6_LINE_CUT) ((std::string*)user)->push_back('\n');
        return (int)HRA6_LOOK_FALLBACK;
      };
      if (Hra6_Ku__LookUp(path.c_str(), HRA6_LOOK_ROOM, HRA6_LINES_PIECES, line, &bytes, &error, nullptr) !=
          HRA6_LOOK_FALLBACK)
        return "(failed: " + std::string(strerror(error)) + ")";
      return bytes;
    }
    FILE* f = Hra6_Ku__StreamOpenRegular(path.c_str());
    if (!f) return "(failed: " + std::string(strerror(errno)) + ")";
    char piece[4096];
    for (size_t got; (got = fread(piece, 1, sizeof piece, f)) > 0;) bytes.append(piece, got);
    const bool failed = ferror(f);
    fclose(f);
    return failed ? "(failed: a read)" : bytes;
  }
  static bool Every() { return getenv("ORVANTA_SAVE_CALLS") && std::string(getenv("ORVANTA_SAVE_CALLS")) == "all"; }
  std::string HomeText;
  static constexpr char kOld[] = "old: 1\n";
};

// The file is saved: its mode, owner and links as they were, the new bytes
// at both its names. As the user who owns it (as root, and as a plain user),
// and as root over another user's file.
TEST_F(OneSaveWriters, AFileWrittenOverKeepsItsModeOwnerAndLinks) {
  const bool root = geteuid() == 0;
  struct Row {
    const char* What;
    bool Plain;   // the writer runs as the plain user, who owns the file
    uid_t Owner;  // the file's
    bool Twin;
  };
  std::vector<Row> rows = {{"one's own private file with a second link", false, geteuid(), true},
                           {"one's own private file", false, geteuid(), false}};
  if (root) {
    rows.push_back({"a plain user's private file with a second link, as that user", true, kPlainUid, true});
    rows.push_back({"another user's private file, as root", false, kOtherUser, false});
    rows.push_back({"another user's private file with a second link, as root", false, kOtherUser, true});
  }
  for (const Row& row : rows) {
    for (const Writer& w : Writers) {
      SCOPED_TRACE(std::string(w.What) + " over " + row.What);
      Fresh(row.Plain ? kPlainUid : geteuid());
      Private(w, row.Owner, row.Twin);
      if (HasFatalFailure()) return;
      const CallFault run = FailCall(w.Write, 0, 0, row.Plain);
      EXPECT_EQ(run.Answer, 1);
      const std::string path = Dir + w.Name;
      struct stat st {};
      ASSERT_EQ(lstat(path.c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(st.st_mode & 07777, 0600u);
      EXPECT_EQ(st.st_uid, row.Owner);
      EXPECT_EQ(st.st_gid, GroupOf(row.Owner));
      EXPECT_EQ(st.st_nlink, row.Twin ? 2u : 1u);
      const std::string now = ReadFile(path);
      EXPECT_NE(now, kOld);
      // The create's file is empty: what its caller writes after goes in place.
      if (w.Empty) EXPECT_EQ(now, "");
      else EXPECT_FALSE(now.empty());
      if (row.Twin) EXPECT_EQ(ReadFile(Dir + "twin"), now) << "both links hold the new bytes";
      for (const auto& e : std::filesystem::directory_iterator(Dir))
        EXPECT_TRUE(e.path().filename() == w.Name || e.path().filename() == "twin") << e.path();
    }
  }
}

// A FIFO, a socket, a device or a folder at the name is refused at once
// (no writer waits on a FIFO's reader) and stays as it was.
TEST_F(OneSaveWriters, WhatIsNoPlainFileAtTheNameIsRefusedAtOnce) {
  struct Node {
    const char* What;
    std::function<int(const std::string&)> Make;
    bool Root;
  };
  const Node nodes[] = {
      {"a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0600); }, false},
      {"a socket", [](const std::string& p) { return mknod(p.c_str(), S_IFSOCK | 0600, 0); }, false},
      {"a device (/dev/null's)", [](const std::string& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)); },
       true},
      {"a folder", [](const std::string& p) { return mkdir(p.c_str(), 0700); }, false},
  };
  for (const Node& node : nodes) {
    if (node.Root && geteuid() != 0) continue;
    for (const Writer& w : Writers) {
      SCOPED_TRACE(std::string(w.What) + " with " + node.What + " at its name");
      Fresh(geteuid());
      const std::string path = Dir + w.Name;
      ASSERT_EQ(node.Make(path), 0);
      struct stat before {};
      ASSERT_EQ(lstat(path.c_str(), &before), 0);
      // In a child under a bound: a writer that waited would be killed.
      const pid_t pid = fork();
      if (pid == 0) {
        alarm(20);
        _exit(w.Write() == 1 ? 1 : 0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFEXITED(status)) << "the writer waited: signal " << WTERMSIG(status);
      EXPECT_EQ(WEXITSTATUS(status), 0) << "refused";
      struct stat after {};
      ASSERT_EQ(lstat(path.c_str(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_mode, before.st_mode);
      for (const auto& e : std::filesystem::directory_iterator(Dir)) EXPECT_EQ(e.path().filename(), w.Name);
    }
  }
}

// Each system call of each writer failed in turn, over a private file with a
// second link: a success only with the new bytes whole at both names, a
// failure with the old file as it was (bytes, mode, links); nothing left but
// names of the file layer's form. A download makes some hundreds of calls
// (the network's, its log lines', and a download program's own: the program
// runs under the same filter, so they are counted and failed too): by
// default every one of its first and last kEdge (the save's open, and its
// commit after the transfer) and every kStride-th between; with
// ORVANTA_SAVE_CALLS=all every one.
TEST_F(OneSaveWriters, EachSystemCallFailedInTurnLeavesTheOldFileOrTheNewOneWhole) {
  const bool every = Every();
  constexpr int kEdge = 40, kStride = 61;
  for (const Writer& w : Writers) {
    const std::string whole = Whole(w, true);
    int calls = 0;
    if (w.Long && !every) {
      Fresh(geteuid());
      Private(w, geteuid(), true);
      calls = FailCall(w.Write, 1 << 30, EIO).Calls;
    }
    for (size_t pass = 0; pass < (every ? CallErrors().size() : 1); ++pass) {
      int n = 1;
      for (;; n = n < kEdge || n + kStride > calls - kEdge ? n + 1 : n + kStride) {
        const int error = CallErrors()[every ? pass : (size_t)(n - 1) % CallErrors().size()];
        SCOPED_TRACE(std::string(w.What) + ": call " + std::to_string(n) + " failed with " + strerror(error));
        Fresh(geteuid());
        Private(w, geteuid(), true);
        if (HasFatalFailure()) return;
        const CallFault run = FailCall(w.Write, n, error);
        ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
        Holds(w, whole, run.Answer == 1, 2);
        if (!run.Reached) {
          EXPECT_EQ(run.Answer, 1);
          break;
        }
        if (HasFailure()) return;
      }
      EXPECT_GT(n, 8) << "the writer's calls were watched";
    }
  }
}

#if defined(ORVANTA_ALLOCATIONS_FAILED)
// Each allocation of each writer failed in turn (malloc's, and operator
// new's through it), over a private file: the writer answers (nothing
// thrown out of it: its child ends by itself), a success only with the new
// bytes whole, a failure only when an allocation failed and with the old
// file as it was; over a file with a second link too (written in place
// through the in-place buffer, whose list of kept files answers a shortage
// instead of throwing). A download's allocations (the transfer's among
// them) are sampled by default, every kStride-th from a first that differs
// between them; with ORVANTA_SAVE_CALLS=all every one.
TEST_F(OneSaveWriters, EachAllocationFailedInTurnLeavesTheOldFileOrTheNewOneWhole) {
  const bool every = Every();
  constexpr int kStride = 7;
  int most = 0, row = 0;
  for (const bool twin : {false, true})
  for (const Writer& w : Writers) {
    const std::string whole = Whole(w, twin);
    const bool sampled = w.Long && !every;
    int n = sampled ? 1 + (row++ * 3) % kStride : 1;
    for (;; n += sampled ? kStride : 1) {
      SCOPED_TRACE(std::string(w.What) + (twin ? " (a second link)" : "") + ": allocation " + std::to_string(n) +
                   " failed");
      Fresh(geteuid());
      Private(w, geteuid(), twin);
      if (HasFatalFailure()) return;
      const CallFault run = FailCall(
          [&] {
            AllocationFaultsArm(n);
            int answer = 0;
            try {
              answer = w.Write();
            } catch (...) {  // the child's answer, not the test's run going on in it
              AllocationFaultsDisarm();
              return 4;
            }
            const bool failed = AllocationFaultsDisarm();
            return answer == 1 ? (failed ? 2 : 3) : (failed ? 0 : 1);
          },
          0, 0);
      ASSERT_GE(run.Answer, 0) << "the writer did not answer: signal " << run.Signal;
      ASSERT_NE(run.Answer, 4) << "the writer threw";
      EXPECT_NE(run.Answer, 1) << "a failure with no allocation failed";
      Holds(w, whole, run.Answer >= 2, twin ? 2 : 1);
      if (HasFailure()) return;
      if (run.Answer == 3) break;  // past its last allocation
    }
    most = std::max(most, n);
  }
  EXPECT_GT(most, 3) << "the writers' allocations were counted";
}
// A read's open that finds the journal a kill left beside the file, with
// each allocation of the open failed in turn: it fails with ENOMEM (never
// "no file", never a torn read) and the journal stays as it was, or it goes
// only with the old bytes back; an open that answers reads the old bytes,
// and a later open plays back whatever is left.
TEST(OneSave, AReadsPlayBackWithEachAllocationFailedInTurn) {
  TempDir dir;
  const std::string path = dir / "f";
  std::string old, torn;
  for (int i = 0; i < 20000; ++i) old += "old line " + std::to_string(i) + "\n";
  // Torn where a kill leaves a commit: at a page.
  const size_t cut = old.size() / 3 / 4096 * 4096;
  torn = std::string(cut, 'n') + old.substr(cut);
  // The journals lie in the state folder: here the file's own.
  char* const state = SyKi_l.Paths[SYKI_PATH_DATA_HOT];
  SyKi_l.Paths[SYKI_PATH_DATA_HOT] = dir.Path.data();
  // The file read through the one open for reading, the open alone with its
  // fail-th allocation failed (0: none), its stream's included: the bytes,
  // *error the open's errno (0: it opened), *failed whether that came.
  const auto read = [&](long fail, int* error, bool* failed) {
    AllocationFaultsArm(fail);
    FILE* f = Hra6_Ku__StreamOpenRegular(path.c_str());
    *error = f ? 0 : errno;
    *failed = AllocationFaultsDisarm();
    std::string bytes;
    char piece[4096];
    for (size_t got; f && (got = fread(piece, 1, sizeof piece, f)) > 0;) bytes.append(piece, got);
    if (f) fclose(f);
    return bytes;
  };
  int n = 1;
  for (;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " failed");
    WriteFile(path, old);
    const std::string name = JournalLeft(path, std::string(old.size(), 'n'));
    const std::string journal = ReadFile(name);
    WriteFile(path, torn);
    const CallFault run = FailCall(
        [&] {
          int error = 0;
          bool failed = false;
          const std::string bytes = read(n, &error, &failed);
          if (error) return failed && error == ENOMEM ? 0 : 4;
          return bytes != old ? 5 : failed ? 2 : 3;
        },
        0, 0);
    ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
    EXPECT_TRUE(run.Answer == 0 || run.Answer == 2 || run.Answer == 3)
        << "answer " << run.Answer << " (4: failed otherwise than for memory, 5: read other bytes)";
    const bool kept = access(name.c_str(), F_OK) == 0;
    EXPECT_TRUE(kept ? ReadFile(name) == journal : ReadFile(path) == old);
    if (run.Answer != 0) EXPECT_FALSE(kept);
    int error = 0;
    bool failed = false;
    EXPECT_TRUE(read(0, &error, &failed) == old) << "a later open: " << strerror(error);
    EXPECT_EQ(Held(dir.Path).size(), 1u) << "the journal goes";
    if (HasFailure() || run.Answer == 3) break;
  }
  SyKi_l.Paths[SYKI_PATH_DATA_HOT] = state;
  EXPECT_GT(n, 2) << "the open's allocations were counted";
}
#endif

// Each writer killed (SIGKILL) at each of its file calls in turn, before the
// kernel makes it, over a private file with one link and with two (written
// in place: a kill in its commit leaves the old bytes journalled beside it
// and the file torn on the disk until its next open plays them back): the
// file read through the program's own open for reading is the old one or
// the new one whole, and so is what the disk holds after that read, its
// mode and links as they were; what is left beside it is a temporary of the
// file layer's own form only, and the next write of the name succeeds and
// leaves none. As root, and (from root) as a plain user over the file with
// two links, the user's own, writing and reading it. By default a sample of
// the counts (every twelfth, every 48th of a download's hundreds, from a
// first that differs between the writers, a third of those as the plain
// user, and each of the last few, where the new file takes the name); with
// ORVANTA_SAVE_CALLS=all every one.
TEST_F(OneSaveWriters, AKillAtEachSystemCallLeavesTheOldFileOrTheNewOneWhole) {
  const bool every = Every();
  constexpr int kStride = 12, kLast = 6;
  struct Row {
    bool Twin;
    bool Plain;
  };
  std::vector<Row> rows = {{false, false}, {true, false}};
  if (geteuid() == 0) rows.push_back({true, true});
  int row = 0;
  for (const Row& r : rows)
  for (const Writer& w : Writers) {
    const bool twin = r.Twin;
    const nlink_t links = twin ? 2 : 1;
    const uid_t owner = r.Plain ? kPlainUid : geteuid();
    const std::string whole = Whole(w, twin);
    const std::string later = Whole(w, twin, &w.Next());
    // Its calls, counted in a run that fails none of them.
    Fresh(owner);
    Private(w, owner, twin);
    const int calls = FailCall(w.Write, 1 << 30, EIO, r.Plain).Calls;
    EXPECT_GT(calls, 8) << w.What << ": the writer's calls were watched";
    // A download's hundreds of calls; the plain user's row a sample of the
    // same calls.
    const int base = w.Long ? 4 * kStride : kStride;
    const int stride = base * (r.Plain ? 3 : 1);
    const int offset = 1 + (row++ * 5) % stride;
    int n = every ? 1 : offset;
    // A download's last calls move with its count: past a few more than
    // counted, the stride again. A longer stride stops where they begin.
    const auto last = [&](int at) { return at + base > calls - kLast && (!w.Long || at < calls + 2 * kLast); };
    const auto next = [&](int at) {
      if (every || last(at)) return at + 1;
      return last(at + stride) ? std::max(at + 1, calls - kLast - base + 1) : at + stride;
    };
    for (;; n = next(n)) {
      SCOPED_TRACE(std::string(w.What) + (twin ? " (a second link)" : "") + (r.Plain ? ", a plain user" : "") +
                   ": killed at call " + std::to_string(n));
      Fresh(owner);
      Private(w, owner, twin);
      if (HasFatalFailure()) return;
      const CallFault run = FailCall(w.Write, n, 0, r.Plain, {}, {}, true);
      if (run.Signal == 0) {  // past its last call: it ran whole
        ASSERT_EQ(run.Answer, 1);
        EXPECT_FALSE(run.Reached);
        Holds(w, whole, true, links);
        break;
      }
      ASSERT_EQ(run.Signal, SIGKILL);
      // Read by the same user: what the program read is what the disk
      // holds after it (1: the old file, 2: another, 0: neither).
      const CallFault read = FailCall(
          [&] {
            const std::string bytes = ReadThrough(w);
            return bytes != ReadFile(Dir + w.Name) ? 0 : bytes == kOld ? 1 : 2;
          },
          0, 0, r.Plain);
      const std::string now = ReadFile(Dir + w.Name);
      EXPECT_EQ(read.Answer, now == kOld ? 1 : 2) << "what the program read is what the disk holds after it";
      Holds(w, whole, now != kOld, links);
      EXPECT_EQ(FailCall(w.Next(), 0, 0, r.Plain).Answer, 1) << "the next write of the name";
      Holds(w, later, true, links);
      EXPECT_EQ(Held(Dir).size(), (size_t)links) << "a leftover stays after the next write: " << Listing(Dir);
      if (HasFailure()) return;
    }
    // A download's count differs from run to run with how the peer's bytes
    // arrive (and a program's own work): its end is where it ran whole.
    if (!w.Long) EXPECT_EQ(n, calls + 1) << "the calls a whole run makes";
  }
}

// A link at a writer's name (a file kept elsewhere and linked in) is kept:
// the writer saves the file it names where that file lies inside the
// system's folders (beside it, or in another folder of the home by an
// absolute text), its mode and the link as they were. A link that leads out
// of the system's folders, to nothing or to another link is refused with
// the link and every file as they were, and so is every link at the name of
// a writer that refuses links (a download, the bridge's create). As root and
// as a plain user who owns the folder and the files.
TEST_F(OneSaveWriters, ALinkAtTheNameIsKeptAndItsFileWrittenOnlyInsideTheSystemsFolders) {
  const std::string outside = Home.Path + "/../" + std::filesystem::path(Home.Path).filename().string() + "-out/";
  const std::string kept = Home.Path + "/kept/";
  struct Link {
    const char* What;
    std::string Text;    // the link's
    std::string Target;  // the plain file it leads to in the end, laid with kOld ("" for none)
    bool Inside;         // written there by a writer that follows links
    std::string Middle = "";  // a link on the way, at this path, to Target
  };
  const Link links[] = {
      {"a link to a file beside it", "real", Dir + "real", true},
      {"a link to a file in another folder of the home", kept + "real", kept + "real", true},
      {"a link to a file outside the system's folders", outside + "real", outside + "real", false},
      {"a dangling link", "missing", "", false},
      {"a link to a link to a file beside it", "mid", Dir + "real", false, Dir + "mid"},
  };
  std::vector<bool> plains = {false};
  if (geteuid() == 0) plains.push_back(true);
  for (const bool plain : plains) {
    const uid_t owner = plain ? kPlainUid : geteuid();
    for (const Writer& w : Writers) {
      const std::string whole = Whole(w, false);
      for (const Link& link : links) {
        SCOPED_TRACE(std::string(w.What) + " with " + link.What + " at its name" + (plain ? ", a plain user" : ""));
        Fresh(owner);
        for (const std::string& folder : {outside, kept}) {
          std::filesystem::remove_all(folder);
          ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
          ASSERT_EQ(chown(folder.c_str(), owner, GroupOf(owner)), 0);
        }
        if (!link.Target.empty()) {
          WriteFile(link.Target, kOld);
          ASSERT_EQ(chmod(link.Target.c_str(), 0600), 0);
          ASSERT_EQ(chown(link.Target.c_str(), owner, GroupOf(owner)), 0);
        }
        if (!link.Middle.empty()) ASSERT_EQ(symlink(link.Target.c_str(), link.Middle.c_str()), 0);
        const std::string path = Dir + w.Name;
        ASSERT_EQ(symlink(link.Text.c_str(), path.c_str()), 0);
        const auto laid = [&] {
          std::map<std::string, std::string> all;
          for (const std::string& folder : {Dir, outside, kept})
            for (const auto& e : std::filesystem::directory_iterator(folder)) {
              const std::string at = e.path().string();
              all[at] = e.is_symlink() ? "a link to " + std::filesystem::read_symlink(at).string() : ReadFile(at);
            }
          return all;
        };
        const std::map<std::string, std::string> before = laid();
        const bool written = link.Inside && !w.LinkRefused;
        const CallFault run = FailCall(w.Write, 0, 0, plain);
        EXPECT_EQ(run.Answer, written ? 1 : 0);
        std::error_code ec;
        EXPECT_EQ(std::filesystem::read_symlink(path, ec).string(), link.Text) << "the link stays";
        std::map<std::string, std::string> after = laid(), want = before;
        if (written) {
          want[link.Target] = whole;
          struct stat st {};
          ASSERT_EQ(lstat(link.Target.c_str(), &st), 0);
          EXPECT_EQ(st.st_mode & 07777, 0600u);
          EXPECT_EQ(st.st_nlink, 1u);
          // The PDF's identifier holds the time of its save: its length is a
          // whole one's.
          if (std::string(w.Name) == "r.pdf" && after[link.Target].size() == whole.size())
            after[link.Target] = whole;
        }
        EXPECT_EQ(after, want);
        if (HasFatalFailure()) return;
      }
    }
  }
  std::filesystem::remove_all(outside);
}

// The kernel's rule for links in shared folders, which the walk applies as
// it reads and follows links itself, whatever the rule's setting: a link in
// a sticky folder that every user may write in is followed only when it is
// the follower's own or the folder owner's. Another user's link there at a
// writer's name, to the user's private file elsewhere in the home, fails
// every writer with the link and every file as they were; the user's own
// link, or the folder owner's, is followed as before, and so is another
// user's link in a folder that is sticky but not written by all, or written
// by all but not sticky. The same for a link on the way: the writers'
// folder itself a link in a shared sticky home, and a link at the name whose
// text runs through a link in a shared sticky folder. As root (the kernel
// refuses root too) and as a plain user.
class OneSaveShared : public OneSaveWriters {
 protected:
  enum Where { kAtName, kFolder, kOnTheWay };
  enum Owner { kFollower, kAnother, kThird, kRoot };
  struct Row {
    const char* What;
    Where At;
    mode_t Mode;         // of the folder holding the link
    Owner FolderOwner;   // of that folder
    Owner LinkOwner;
    bool Followed;
  };
  std::string Kept, Shared, Real;
  bool Plain = false;
  void SetUp() override {
    OneSaveWriters::SetUp();
    Kept = Home.Path + "/kept/";      // the user's private file "real"
    Shared = Home.Path + "/shared/";  // a shared folder on a link's way
    Real = Home.Path + "/wreal/";     // the writers' folder behind a link at its name
  }
  uid_t Follower() const { return Plain ? kPlainUid : geteuid(); }
  uid_t Uid(Owner o) const {
    return o == kFollower ? Follower() : o == kAnother ? (Plain ? kOtherUser : kPlainUid) : o == kThird ? kOtherUser - 1 : 0;
  }
  // The row laid for w: the private file the row's link leads to (at last)
  // into *target.
  void Lay(const Writer& w, const Row& row, std::string* target) {
    const uid_t me = Follower();
    const std::string dir = Dir.substr(0, Dir.size() - 1);
    Unshare();
    for (const std::string& folder : {Kept, Shared, Real}) std::filesystem::remove_all(folder);
    std::filesystem::remove_all(dir);  // a link there goes, not what it names
    for (const std::string& folder : {Kept, Shared, Real}) {
      ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
      ASSERT_EQ(chown(folder.c_str(), me, GroupOf(me)), 0);
    }
    const auto private_file = [&](const std::string& path) {
      WriteFile(path, kOld);
      ASSERT_EQ(chmod(path.c_str(), 0600), 0);
      ASSERT_EQ(chown(path.c_str(), me, GroupOf(me)), 0);
    };
    const auto link = [&](const std::string& text, const std::string& at) {
      ASSERT_EQ(symlink(text.c_str(), at.c_str()), 0);
      ASSERT_EQ(lchown(at.c_str(), Uid(row.LinkOwner), Uid(row.LinkOwner)), 0);
    };
    const auto shared = [&](const std::string& folder) {
      ASSERT_EQ(chown(folder.c_str(), Uid(row.FolderOwner), Uid(row.FolderOwner)), 0);
      ASSERT_EQ(chmod(folder.c_str(), row.Mode), 0);
    };
    if (row.At == kFolder) {
      // The writers' folder another's link, in the home shared.
      *target = Real + w.Name;
      ASSERT_NO_FATAL_FAILURE(private_file(*target));
      ASSERT_NO_FATAL_FAILURE(link(Real, dir));
      ASSERT_NO_FATAL_FAILURE(shared(Home.Path));
      return;
    }
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    ASSERT_EQ(chown(dir.c_str(), me, GroupOf(me)), 0);
    *target = Kept + "real";
    ASSERT_NO_FATAL_FAILURE(private_file(*target));
    if (row.At == kAtName) {
      ASSERT_NO_FATAL_FAILURE(link(*target, Dir + w.Name));
      ASSERT_NO_FATAL_FAILURE(shared(dir));
      return;
    }
    // The user's own link at the name, through the row's in a shared folder.
    ASSERT_NO_FATAL_FAILURE(link(Kept, Shared + "hop"));
    ASSERT_NO_FATAL_FAILURE(shared(Shared));
    ASSERT_EQ(symlink((Shared + "hop/real").c_str(), (Dir + w.Name).c_str()), 0);
    ASSERT_EQ(lchown((Dir + w.Name).c_str(), me, GroupOf(me)), 0);
  }
  // Every node in the folders of the rows: a link's text and owner, a
  // file's bytes, mode and owner.
  std::map<std::string, std::string> Laid() const {
    std::map<std::string, std::string> all;
    const std::string dir = Dir.substr(0, Dir.size() - 1);
    struct stat st {};
    const bool linked = lstat(dir.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    if (linked)
      all[dir] = "a link to " + std::filesystem::read_symlink(dir).string() + " of " + std::to_string(st.st_uid);
    for (const std::string& folder : {Dir, Kept, Shared, Real}) {
      if (linked && folder == Dir) continue;  // its names are the folder's it leads to
      std::error_code ec;
      for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string at = e.path().string();
        if (lstat(at.c_str(), &st) != 0) continue;
        all[at] = (S_ISLNK(st.st_mode) ? "a link to " + std::filesystem::read_symlink(at).string()
                                       : ReadFile(at) + " mode " + std::to_string(st.st_mode & 07777)) +
                  " of " + std::to_string(st.st_uid);
      }
    }
    return all;
  }
  // The home as the fixture laid it, the writers' folder a folder again.
  void Unshare() {
    const std::string dir = Dir.substr(0, Dir.size() - 1);
    struct stat st {};
    if (lstat(dir.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) unlink(dir.c_str());
    ASSERT_EQ(chown(Home.Path.c_str(), geteuid(), getegid()), 0);
    ASSERT_EQ(chmod(Home.Path.c_str(), 0755), 0);
  }
  void TearDown() override {
    Unshare();
    OneSaveWriters::TearDown();
  }
};

TEST_F(OneSaveShared, AnotherUsersLinkInASharedStickyFolderDecidesNoSave) {
  if (geteuid() != 0) GTEST_SKIP() << "other users' links are laid from root";
  const Row rows[] = {
      {"another user's link at the name in a shared sticky folder", kAtName, 01777, kRoot, kAnother, false},
      {"one's own link at the name in a shared sticky folder", kAtName, 01777, kRoot, kFollower, true},
      {"the folder owner's link at the name in its shared sticky folder", kAtName, 01777, kThird, kThird, true},
      {"another user's link at the name in a sticky folder its owner alone writes in", kAtName, 01755, kRoot, kAnother,
       true},
      {"another user's link at the name in a folder all write in, not sticky", kAtName, 0777, kRoot, kAnother, true},
      {"the writers' folder another user's link in a shared sticky folder", kFolder, 01777, kRoot, kAnother, false},
      {"the writers' folder one's own link in a shared sticky folder", kFolder, 01777, kRoot, kFollower, true},
      {"the writers' folder the folder owner's link in its shared sticky folder", kFolder, 01777, kThird, kThird,
       true},
      {"a link at the name through another user's link in a shared sticky folder", kOnTheWay, 01777, kRoot, kAnother,
       false},
      {"a link at the name through one's own link in a shared sticky folder", kOnTheWay, 01777, kRoot, kFollower,
       true},
  };
  for (const bool plain : {false, true}) {
    Plain = plain;
    for (const Writer& w : Writers) {
      Unshare();
      const std::string whole = Whole(w, false);
      for (const Row& row : rows) {
        SCOPED_TRACE(std::string(w.What) + " with " + row.What + (plain ? ", a plain user" : ", root"));
        std::string target;
        Lay(w, row, &target);
        if (HasFatalFailure()) return;
        const std::map<std::string, std::string> before = Laid();
        // A link at the name stays refused by the writers that refuse one.
        const bool written = row.Followed && (row.At == kFolder || !w.LinkRefused);
        const CallFault run = FailCall(w.Write, 0, 0, plain);
        EXPECT_EQ(run.Answer, written ? 1 : 0);
        std::map<std::string, std::string> after = Laid(), want = before;
        if (written) {
          want[target] = whole + " mode 384 of " + std::to_string(Follower());
          // The PDF's identifier holds the time of its save: its length is a
          // whole one's.
          if (std::string(w.Name) == "r.pdf" && ReadFile(target).size() == whole.size()) after[target] = want[target];
        }
        EXPECT_EQ(after, want);
        if (HasFailure()) return;
      }
    }
  }
}

// Each call of a writer that follows links failed in turn, beside another
// user's link at its name in a shared sticky folder: never written (the
// rule holds at every failure); beside one's own link there: the private
// file old or new whole, the link kept. By default every one of the first
// and last kEdge calls (the walk, the follow and the save's open; its
// commit) and every kStride-th between; with ORVANTA_SAVE_CALLS=all every
// one.
TEST_F(OneSaveShared, EachSystemCallFailedInTurnBesideALinkInASharedStickyFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "other users' links are laid from root";
  const bool every = Every();
  constexpr int kEdge = 24, kStride = 9;
  const Row rows[] = {
      {"another user's link", kAtName, 01777, kRoot, kAnother, false},
      {"one's own link", kAtName, 01777, kRoot, kFollower, true},
  };
  for (const Writer& w : Writers) {
    if (w.LinkRefused) continue;
    const std::string whole = Whole(w, false);
    for (const Row& row : rows) {
      std::string target;
      Lay(w, row, &target);
      if (HasFatalFailure()) return;
      const int calls = FailCall(w.Write, 1 << 30, EIO).Calls;
      int n = 1;
      for (;; n = every || n < kEdge || n + kStride > calls - kEdge ? n + 1 : n + kStride) {
        const int error = CallErrors()[(size_t)(n - 1) % CallErrors().size()];
        SCOPED_TRACE(std::string(w.What) + " with " + row.What + ": call " + std::to_string(n) + " of " +
                     std::to_string(calls) + " failed with " + strerror(error));
        Lay(w, row, &target);
        if (HasFatalFailure()) return;
        const std::map<std::string, std::string> before = Laid();
        const CallFault run = FailCall(w.Write, n, error);
        ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
        std::map<std::string, std::string> after = Laid(), want = before;
        if (!row.Followed) EXPECT_EQ(run.Answer, 0);
        if (run.Answer == 1) {
          want[target] = whole + " mode 384 of " + std::to_string(Follower());
          if (std::string(w.Name) == "r.pdf" && ReadFile(target).size() == whole.size()) after[target] = want[target];
        }
        // Nothing else, but a temporary of the file layer's own form.
        for (auto it = after.begin(); it != after.end();)
          it = Hra6_Ku__TempNameIs(std::filesystem::path(it->first).filename().c_str()) ? after.erase(it) : ++it;
        EXPECT_EQ(after, want);
        if (!run.Reached) {
          EXPECT_EQ(run.Answer, row.Followed ? 1 : 0);
          break;
        }
        if (HasFailure()) return;
      }
      EXPECT_GT(n, 4) << "the writer's calls were watched";
    }
  }
}

// The writers that reached their folder by its text now walk to it: their
// folder swapped for a link to a folder outside, back to back, takes nothing
// outside (no file made, written over or removed there).
TEST_F(OneSaveWriters, AFolderSwappedForALinkOutTakesNothingOutside) {
  const std::string outside = Home.Path + "/../" + std::filesystem::path(Home.Path).filename().string() + "-out/";
  std::filesystem::remove_all(outside);
  ASSERT_EQ(mkdir(outside.c_str(), 0700), 0);
  std::map<std::string, std::string> laid;
  char form[HRA6_TEMP_ROOM];
  for (const Writer& w : Writers) {
    laid[w.Name] = "outside's";
    laid[Hra6_Ku__TempName(w.Name, 1, form)] = "outside's leftover";
  }
  const int out = open(outside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(out, 0);
  for (const auto& [name, bytes] : laid) ASSERT_TRUE(WriteNamed(out, name.c_str(), bytes));
  const std::string swap = Home.Path + "/swap";
  ASSERT_EQ(symlink(outside.c_str(), swap.c_str()), 0);
  Fresh(geteuid());
  const u32 rounds = RaceRounds(150);
  for (const Writer& w : Writers) {
    SCOPED_TRACE(w.What);
    {
      FolderSwapper swapper(Dir.substr(0, Dir.size() - 1), swap);
      for (u32 i = 0; i < rounds; ++i) {
        w.Write();
        if (std::string(w.Name) == "layout.dm") Hra7_Ta__LayoutLoad(nullptr, (Dir + w.Name).c_str());
      }
    }
    EXPECT_EQ(Contents(out), laid);
  }
  close(out);
  std::filesystem::remove_all(outside);
}

// A picture takes its name only where it is free, and the writer answers
// success only once its folder is synced after it took the name.
TEST_F(OneSaveWriters, APictureIsOnTheDiskUnderItsNameBeforeItsWriterAnswers) {
  Fresh(geteuid());
  JaKo__Ti_t record{};
  u8 pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  record.Jx.JxRe_KuTi.Data = pixels;
  record.Jx.JxRe_KuTi.Most = sizeof pixels;
  record.Jx.JxRe_KuTi.ElementSize = 1;
  record.Width = 2;
  record.Height = 2;
  record.PixelBytes = sizeof pixels;
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed temporaries" : "named temporaries");
    char name[64] = "shot";
    ReplaceRecorder recorder;
    if (!unnamed)
      Hra6_Ku__ReplaceSys.OpenUnnamed = [](int, int, unsigned) {
        errno = EOPNOTSUPP;
        return -1;
      };
    ASSERT_EQ(Hra7_Ta__SignalPngWrite(nullptr, &record, Dir.c_str(), name, sizeof name), ORV_OK);
    const std::string path = Dir + name + ".png";
    ASSERT_TRUE(FileExists(path));
    // The folder synced after the picture's bytes.
    int file_sync = -1, folder_sync = -1;
    for (int i = 0; i < (int)recorder.Calls.size(); ++i) {
      if (recorder.Calls[i].What == ReplaceCall::SYNC && recorder.Calls[i].Bytes == ReadFile(path)) file_sync = i;
      if (recorder.Calls[i].What == ReplaceCall::FOLDER_SYNC && file_sync >= 0) folder_sync = i;
    }
    EXPECT_GE(file_sync, 0) << recorder.Listed();
    EXPECT_GT(folder_sync, file_sync) << recorder.Listed();
    // A failed folder sync is a failure, the name free again.
    recorder.FailFolderSync = EIO;
    char again[64] = "failed";
    EXPECT_NE(Hra7_Ta__SignalPngWrite(nullptr, &record, Dir.c_str(), again, sizeof again), ORV_OK);
    EXPECT_FALSE(FileExists(Dir + again + ".png"));
    for (const auto& e : std::filesystem::directory_iterator(Dir))
      EXPECT_FALSE(Hra6_Ku__TempNameIs(e.path().filename().c_str())) << e.path();
    std::filesystem::remove(path);
  }
}

}  // namespace
