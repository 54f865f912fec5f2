/*
 * Replays strace output against an in-memory tree of files and folders to tell what a power cut
 * would leave. TracedCalls turns the text into calls; PowerCutModel's constructor records the tree
 * as already on the disk, and Replay applies the calls in trace order. Each node holds its present
 * state beside its last synced one: writes and renames change the first, syncs copy it to the
 * second, and Lost and Cut read the difference. The model carries over from one Replay to the
 * next, so runs must be replayed in the order they happened.
 */
#include "PowerCut.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace orvanta_test {

// A node is a file or a folder as the kernel keeps it (a rename moves it, a
// second link shares it): its entries and bytes as they are, and as the
// disk has them since its last sync.
struct PowerCutModel::Node {
  // Both map an entry's name to an index in PowerCutModel::Nodes. That list only grows, so an
  // index stays good after an unlink and Kept can still lead to a file Live no longer names.
  std::map<std::string, int> Live, Kept;
  // Version counts changes to the bytes and Synced is the Version at the last sync; equal numbers
  // mean the disk has the bytes.
  unsigned long Version = 0, Synced = 0;
  // Every entry is known: made in a traced run, or found below root. Above
  // and beside root an entry first looked for was there all along.
  bool Complete = false;
  std::string Origin = "(made)";  // the path it was found at, for one found
};

std::vector<std::string> PowerCutStrace(const std::string& log) {
  // FdPath needs the paths that -y prints. With -s 64 a written string is shown only up to 64
  // bytes, so a text Replay is to stop at must come early in its write. A call that Apply handles
  // has to be in the trace list too, or no trace will show it.
  return {"strace", "-f", "-y", "-qq", "-s", "64", "-e", "signal=none", "-e",
          "trace=open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir,link,"
          "linkat,symlink,symlinkat,write,pwrite64,writev,pwritev,pwritev2,ftruncate,truncate,fallocate,"
          "copy_file_range,sendfile,splice,fsync,fdatasync,syncfs,sync,chdir,fchdir,clone,clone3,fork,vfork",
          "-o", log};
}

// An error answers "-1 ENOENT ..."; an answer that is missing counts as a failure as well.
bool TracedCall::Succeeded() const { return !Answer.empty() && Answer[0] != '-' && Answer[0] != '?'; }

namespace {

// Whether text[at] opens a token that runs to its own close: a quote, a
// bracket, or an fd's path ("3</a,b>", "AT_FDCWD</a>").
bool Opens(const std::string& text, size_t at) {
  const char c = text[at];
  if (c == '<') return at > 0 && (isdigit((unsigned char)text[at - 1]) || text[at - 1] == 'D');
  return c == '"' || c == '(' || c == '[' || c == '{';
}

// Where the token opened at text[at] closes (the index of its last
// character), or npos.
size_t TokenEnd(const std::string& text, size_t at) {
  const char open = text[at];
  if (open == '"') {
    for (size_t i = at + 1; i < text.size(); ++i) {
      // Skips the character after a backslash, so an escaped quote does not end the string.
      if (text[i] == '\\') ++i;
      else if (text[i] == '"') return i;
    }
    return std::string::npos;
  }
  if (open == '<') return text.find('>', at);
  const char close = open == '(' ? ')' : open == '[' ? ']' : '}';
  for (size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == close) return i;
    // A nested token is jumped over whole: in "({a, [b]}, 1)" only the last ')' matches. An inner
    // token that never closes makes the outer one npos too.
    if (Opens(text, i) && (i = TokenEnd(text, i)) == std::string::npos) return i;
  }
  return std::string::npos;
}

// "name(args) = answer" into its parts; false for anything else.
bool Split(const std::string& call, TracedCall* out) {
  const size_t open = call.find('(');
  if (open == std::string::npos || open == 0) return false;
  // Matching the bracket, not searching for the next ')', keeps a ')' or '=' inside a quoted
  // string from ending the arguments.
  const size_t close = TokenEnd(call, open);
  if (close == std::string::npos) return false;
  // strace may pad with blanks before the '=' to line the answers up.
  size_t eq = call.find_first_not_of(' ', close + 1);
  if (eq == std::string::npos || call[eq] != '=') return false;
  out->Name = call.substr(0, open);
  out->Args = call.substr(open + 1, close - open - 1);
  // Passes "= "; the min keeps substr from throwing when the line ends right at the '='.
  out->Answer = call.substr(std::min(call.size(), eq + 2));
  return true;
}

// The arguments at the commas outside brackets and quotes.
std::vector<std::string> Arguments(const std::string& args) {
  std::vector<std::string> out;
  std::string piece;
  for (size_t i = 0; i < args.size(); ++i) {
    const char c = args[i];
    if (Opens(args, i)) {
      const size_t end = TokenEnd(args, i);
      // A token that never closes takes the rest of the text into this piece.
      const size_t last = end == std::string::npos ? args.size() - 1 : end;
      piece += args.substr(i, last - i + 1);
      i = last;
    } else if (c == ',') {
      out.push_back(piece);
      piece.clear();
      if (i + 1 < args.size() && args[i + 1] == ' ') ++i;
    } else {
      piece += c;
    }
  }
  // Empty text gives no arguments, while a comma at the end gives an empty last one.
  if (!piece.empty() || !out.empty()) out.push_back(piece);
  return out;
}

// A quoted path as strace writes it, unescaped.
std::string Unquoted(const std::string& arg) {
  // Text without a quote in front comes back unchanged.
  if (arg.empty() || arg[0] != '"') return arg;
  std::string out;
  for (size_t i = 1; i < arg.size() && arg[i] != '"'; ++i) {
    if (arg[i] != '\\' || i + 1 >= arg.size()) {
      out += arg[i];
      continue;
    }
    const char e = arg[++i];
    static const std::string kFrom = "ntrvf\\\"", kTo = "\n\t\r\v\f\\\"";
    if (kFrom.find(e) != std::string::npos) {
      out += kTo[kFrom.find(e)];
    } else if (e == 'x' && i + 2 < arg.size()) {
      out += (char)std::stoi(arg.substr(i + 1, 2), nullptr, 16);
      i += 2;
    } else if (e >= '0' && e <= '7') {
      // Up to three octal digits make one byte: \303 is 3 * 64 + 0 * 8 + 3 = 195. The loop stops
      // one past the last digit, so i steps back for the outer loop's ++i.
      int value = 0, digits = 0;
      for (; digits < 3 && i < arg.size() && arg[i] >= '0' && arg[i] <= '7'; ++digits) value = value * 8 + (arg[i++] - '0');
      --i;
      out += (char)value;
    } else {
      out += e;
    }
  }
  return out;
}

// "/a/./b/../c" as "/a/c".
std::string Normal(const std::string& path) {
  std::vector<std::string> parts;
  std::istringstream in(path);
  for (std::string part; std::getline(in, part, '/');) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A ".." at the top stays at the top. Only the text is worked on, so links in the path are
      // not followed.
      if (!parts.empty()) parts.pop_back();
    } else {
      parts.push_back(part);
    }
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

// The mount points, longest first: a path's file system is the first that
// holds it.
std::vector<std::string> MountPoints() {
  std::vector<std::string> points;
  std::ifstream in("/proc/self/mountinfo");
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    // The fifth field is the mount point: "22 1 8:1 / /home rw" gives "/home".
    fields >> id >> parent >> device >> root >> point;
    points.push_back(Unquoted("\"" + point + "\""));  // "\040" for a blank, as strace's octal
  }
  std::sort(points.begin(), points.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return points;
}

// The added "/" keeps "/home" from matching "/homework". When no point matches, as with a list
// left empty because mountinfo could not be read, all paths count as one file system.
std::string MountOf(const std::vector<std::string>& points, const std::string& path) {
  for (const std::string& p : points)
    if (p == "/" || path == p || path.rfind(p + "/", 0) == 0) return p;
  return "/";
}

}  // namespace

std::vector<TracedCall> TracedCalls(const std::string& trace) {
  std::vector<TracedCall> calls;
  std::map<int, std::string> started;  // by process: the start of a call not yet ended
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    // A trace of one process (no -f) shows no process ids.
    const bool one = !line.empty() && (isalpha((unsigned char)line[0]) || line[0] == '<');
    const size_t space = one ? 0 : line.find(' ');
    if (!one && (space == std::string::npos || space == 0 || !isdigit((unsigned char)line[0]))) continue;
    const int pid = one ? 0 : std::stoi(line.substr(0, space));
    std::string call = one ? line : line.substr(line.find_first_not_of(' ', space));
    static const std::string kUnfinished = " <unfinished ...>";
    if (call.size() > kUnfinished.size() && call.compare(call.size() - kUnfinished.size(), kUnfinished.size(), kUnfinished) == 0) {
      // Kept by process until the call ends: "fsync(3</a> <unfinished ...>" leaves "fsync(3</a>",
      // and "<... fsync resumed>) = 0" later completes it to "fsync(3</a>) = 0". The call is
      // listed where it ended, and a start that is never resumed is not listed.
      started[pid] = call.substr(0, call.size() - kUnfinished.size());
      continue;
    }
    if (call.rfind("<... ", 0) == 0) {
      const size_t resumed = call.find(" resumed>");
      if (resumed == std::string::npos) continue;
      call = started[pid] + call.substr(resumed + 9);
    }
    TracedCall c{pid, "", "", ""};
    // A line such as "+++ exited with 0 +++" has no bracket, so Split refuses it and it is
    // dropped.
    if (Split(call, &c)) calls.push_back(std::move(c));
  }
  return calls;
}

PowerCutModel::PowerCutModel(const std::string& root) {
  std::error_code ec;
  // Links are resolved so that Root agrees with the paths strace shows for fds.
  Root = std::filesystem::canonical(root, ec).string();
  if (ec) Root = Normal(root);
  NewNode(false);  // "/"
  // "/" is incomplete, so Find makes the folders down to Root on its way. Root itself is then
  // marked complete: a name not found below it does not exist.
  const int top = Find(Root);
  Nodes[top]->Complete = true;
  // What is below root now is on the disk, as far as the runs go.
  std::vector<std::pair<int, std::filesystem::path>> folders{{top, Root}};
  while (!folders.empty()) {
    auto [node, folder] = folders.back();
    folders.pop_back();
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
      const int child = NewNode(true);
      Nodes[child]->Origin = e.path().string();
      // The same child in both maps, with Version equal to Synced, means nothing is lost before
      // the first run. Two hard links found here become two separate nodes.
      Nodes[node]->Live[e.path().filename()] = Nodes[node]->Kept[e.path().filename()] = child;
      // A link to a folder stays a plain entry; following it could lead back up and never end.
      if (e.is_directory(ec) && !e.is_symlink(ec)) folders.push_back({child, e.path()});
    }
  }
}

// Defined here because destroying the unique_ptrs needs Node's full definition, which the header
// does not have.
PowerCutModel::~PowerCutModel() = default;

int PowerCutModel::NewNode(bool complete) {
  Nodes.push_back(std::make_unique<Node>());
  Nodes.back()->Complete = complete;
  return (int)Nodes.size() - 1;
}

// The node at path, -1 when there is none. Outside what the model knows whole
// an entry first looked for was on the disk before the runs.
int PowerCutModel::Find(const std::string& path) {
  // Node 0 is "/", the first one the constructor makes.
  int node = 0;
  std::string at;
  std::istringstream in(Normal(path));
  for (std::string part; std::getline(in, part, '/');) {
    if (part.empty()) continue;
    at += "/" + part;
    Node& n = *Nodes[node];
    auto it = n.Live.find(part);
    if (it != n.Live.end()) {
      node = it->second;
      continue;
    }
    if (n.Complete) return -1;
    // The new node is incomplete as well, so the rest of the path can be filled in the same way.
    const int child = NewNode(false);
    Nodes[child]->Origin = at;
    Nodes[node]->Live[part] = Nodes[node]->Kept[part] = child;
    node = child;
  }
  return node;
}

// For "/a/b/c", gives the node of /a/b and sets name to "c". Answers -1 for "/", which has no
// folder and leaves name alone, and for a path whose folder is not there.
int PowerCutModel::FolderOf(const std::string& path, std::string* name) {
  const std::string normal = Normal(path);
  if (normal == "/") return -1;
  const size_t slash = normal.rfind('/');
  *name = normal.substr(slash + 1);
  return Find(slash == 0 ? "/" : normal.substr(0, slash));
}

// The path an fd's token shows ("3</a/b>", "AT_FDCWD</a>"); "" for a pipe,
// a socket or a file no longer named.
std::string PowerCutModel::FdPath(const std::string& token) const {
  const size_t open = token.find('<');
  if (open == std::string::npos || token.back() != '>') return "";
  // "3</a/b>" has 7 characters and '<' at 1, so 7 - 1 - 2 = 4 characters are taken: "/a/b".
  std::string path = token.substr(open + 1, token.size() - open - 2);
  static const std::string kDeleted = " (deleted)";
  if (path.empty() || path[0] != '/' ||
      (path.size() > kDeleted.size() && path.compare(path.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0))
    return "";
  return path;
}

// An absolute path stands alone; a relative one starts at the folder of the fd in `at`, or at the
// process's working folder when that gives no path. With /w as working folder, "a/../b" becomes
// /w/b. Cwd[pid] must be set before the call, which Apply sees to first.
std::string PowerCutModel::PathOf(int pid, const std::string& at, const std::string& arg) {
  const std::string path = Unquoted(arg);
  if (!path.empty() && path[0] == '/') return Normal(path);
  std::string base = at.empty() || at == "AT_FDCWD" ? "" : FdPath(at);
  if (base.empty()) base = *Cwd[pid];
  return Normal(base + "/" + path);
}

// A write counts as one change whatever its size. An fd without a usable path changes nothing.
void PowerCutModel::Touch(const std::string& fd_token) {
  const std::string path = FdPath(fd_token);
  const int node = path.empty() ? -1 : Find(path);
  if (node >= 0) ++Nodes[node]->Version;
}

// Covers this node alone. Syncing a file does not save its name in the folder, and syncing a
// folder saves its names but not the bytes of the files in it.
void PowerCutModel::Sync(int node) {
  Node& n = *Nodes[node];
  n.Synced = n.Version;
  n.Kept = n.Live;
}

// Every node on path's file system, as the live tree names it ("" for all).
void PowerCutModel::SyncMount(const std::string& path) {
  // The mounts are those this process sees during the replay, not ones recorded in the trace.
  const std::vector<std::string> points = MountPoints();
  const std::string mount = path.empty() ? "" : MountOf(points, path);
  std::vector<std::pair<int, std::string>> todo{{0, "/"}};
  while (!todo.empty()) {
    auto [node, at] = todo.back();
    todo.pop_back();
    // Nodes on other mounts are walked through without a sync, since the way to /home starts at
    // "/".
    if (mount.empty() || MountOf(points, at) == mount) Sync(node);
    for (const auto& [name, child] : Nodes[node]->Live) todo.push_back({child, (at == "/" ? "" : at) + "/" + name});
  }
}

void PowerCutModel::Apply(const TracedCall& c) {
  const int pid = c.Pid;
  // A process gets its working folder at its first call, even a failed one. A child made with
  // CLONE_FS points to its parent's string, so a chdir by either moves both; any other child gets
  // a copy. Without a known parent it begins in Start.
  if (!Cwd.count(pid)) {
    auto parent = Parent.find(pid);
    if (parent != Parent.end() && Cwd.count(parent->second))
      Cwd[pid] = SharesCwd[pid] ? Cwd[parent->second] : std::make_shared<std::string>(*Cwd[parent->second]);
    else
      Cwd[pid] = std::make_shared<std::string>(Start);
  }
  if (!c.Succeeded()) return;
  // strace shows the working folder each time it names AT_FDCWD.
  const size_t cwd = c.Args.find("AT_FDCWD<");
  if (cwd != std::string::npos) *Cwd[pid] = FdPath(c.Args.substr(cwd, c.Args.find('>', cwd) - cwd + 1));
  const std::vector<std::string> a = Arguments(c.Args);
  const std::string& n = c.Name;
  // A missing argument reads as "", so the flag tests on arg(4) also work for rename and link,
  // which have two.
  auto arg = [&](size_t i) { return i < a.size() ? a[i] : std::string(); };
  auto make = [&](const std::string& path) {
    std::string name;
    const int folder = FolderOf(path, &name);
    if (folder < 0 || Nodes[folder]->Live.count(name)) return;
    // Complete, because it starts empty and gains entries through replayed calls. The name goes
    // into Live alone, so a cut loses it until the folder is synced.
    const int node = NewNode(true);
    Nodes[folder]->Live[name] = node;
  };
  auto remove = [&](const std::string& path) {
    std::string name;
    const int folder = FolderOf(path, &name);
    // Kept still has the name, so a cut before the folder's sync brings the file back.
    if (folder >= 0) Nodes[folder]->Live.erase(name);
  };
  if (n == "open" || n == "openat" || n == "openat2" || n == "creat") {
    // The flags are searched as text, which also finds them inside the braces of openat2's third
    // argument.
    const std::string flags = n == "creat" ? "O_CREAT|O_TRUNC" : arg(n == "open" ? 1 : 2);
    // Such a file has no name, so there is no entry to record.
    if (flags.find("O_TMPFILE") != std::string::npos) return;
    // The answer names the file itself, links followed.
    std::string path = FdPath(c.Answer);
    if (path.empty()) path = n == "openat" || n == "openat2" ? PathOf(pid, arg(0), arg(1)) : PathOf(pid, "", arg(0));
    // Below root a new name gives -1 and is made. In an incomplete folder Find enters it as
    // already on the disk, so O_CREAT adds nothing there.
    const int before = Find(path);
    if (before < 0 && flags.find("O_CREAT") != std::string::npos) make(path);
    else if (before >= 0 && flags.find("O_TRUNC") != std::string::npos) ++Nodes[before]->Version;
  } else if (n == "mkdir" || n == "symlink") {
    // The second argument of symlink is the new name; the first is only the text the link holds.
    make(PathOf(pid, "", arg(n == "mkdir" ? 0 : 1)));
  } else if (n == "mkdirat") {
    make(PathOf(pid, arg(0), arg(1)));
  } else if (n == "symlinkat") {
    make(PathOf(pid, arg(1), arg(2)));
  } else if (n == "rename" || n == "renameat" || n == "renameat2" || n == "link" || n == "linkat") {
    const bool two = n == "rename" || n == "link";
    const std::string from = two ? PathOf(pid, "", arg(0)) : PathOf(pid, arg(0), arg(1));
    const std::string to = two ? PathOf(pid, "", arg(1)) : PathOf(pid, arg(2), arg(3));
    // Here the fd itself is linked, so there is no source name to look up.
    if (arg(4).find("AT_EMPTY_PATH") != std::string::npos) return;
    std::string from_name, to_name;
    const int from_folder = FolderOf(from, &from_name), to_folder = FolderOf(to, &to_name);
    // Found before any entry changes, since the source name may be erased below.
    const int node = Find(from);
    if (from_folder < 0 || to_folder < 0 || node < 0) return;
    if (arg(4).find("RENAME_EXCHANGE") != std::string::npos) {
      const int other = Find(to);
      if (other < 0) return;
      Nodes[from_folder]->Live[from_name] = other;
      Nodes[to_folder]->Live[to_name] = node;
      return;
    }
    // The file keeps its node, and so its sync state, under the new name. After "a.tmp" is renamed
    // to "a", Live["a"] is the new node while Kept["a"] stays the old one until the folder is
    // synced. A link skips the erase, and two names share the node.
    if (n.rfind("rename", 0) == 0) Nodes[from_folder]->Live.erase(from_name);
    Nodes[to_folder]->Live[to_name] = node;
  } else if (n == "unlink" || n == "rmdir") {
    remove(PathOf(pid, "", arg(0)));
  } else if (n == "unlinkat") {
    remove(PathOf(pid, arg(0), arg(1)));
  } else if (n == "write" || n == "pwrite64" || n == "writev" || n == "pwritev" || n == "pwritev2" ||
             n == "ftruncate" || n == "fallocate" || n == "sendfile") {
    Touch(arg(0));
  } else if (n == "copy_file_range" || n == "splice") {
    // These two name the source fd first and the target third.
    Touch(arg(2));
  } else if (n == "truncate") {
    const int node = Find(PathOf(pid, "", arg(0)));
    if (node >= 0) ++Nodes[node]->Version;
  } else if (n == "fsync" || n == "fdatasync") {
    const std::string path = FdPath(arg(0));
    const int node = path.empty() ? -1 : Find(path);
    if (node >= 0) Sync(node);
  } else if (n == "syncfs") {
    const std::string path = FdPath(arg(0));
    if (!path.empty()) SyncMount(path);
  } else if (n == "sync") {
    SyncMount("");
  } else if (n == "chdir") {
    *Cwd[pid] = PathOf(pid, "", arg(0));
  } else if (n == "fchdir") {
    const std::string path = FdPath(arg(0));
    if (!path.empty()) *Cwd[pid] = path;
  }
}

bool PowerCutModel::Replay(const std::string& trace, const std::string& until, const std::string& cwd) {
  const std::vector<TracedCall> calls = TracedCalls(trace);
  // A child may show its first call before its parent's fork ends: who made
  // whom is read first, and whether the child shares its parent's folder.
  for (const TracedCall& c : calls) {
    const bool fork = c.Name == "clone" || c.Name == "clone3" || c.Name == "fork" || c.Name == "vfork";
    // The answer of a fork in the parent is the child's id, which becomes the key in both maps.
    if (!fork || !c.Succeeded() || !isdigit((unsigned char)c.Answer[0])) continue;
    const int child = std::stoi(c.Answer);
    Parent[child] = c.Pid;
    SharesCwd[child] = c.Args.find("CLONE_FS") != std::string::npos;
  }
  Start = cwd.empty() ? std::filesystem::current_path().string() : cwd;
  for (const TracedCall& c : calls) {
    Apply(c);
    const bool written = c.Name == "write" || c.Name == "writev";
    // Tested after Apply, so the write that shows `until` is already in the model. The search runs
    // over the arguments as strace wrote them, so a line feed in `until` would not match its
    // escaped form. Only write and writev can end the replay.
    if (!until.empty() && written && c.Args.find(until) != std::string::npos) return true;
  }
  return until.empty();
}

void PowerCutModel::Lose(int node, const std::string& path, std::vector<std::string>& out) const {
  const Node& n = *Nodes[node];
  // Walks the names that are live now; whether a removed file comes back is a question for Cut.
  for (const auto& [name, child] : n.Live) {
    const std::string at = path + "/" + name;
    auto kept = n.Kept.find(name);
    if (kept == n.Kept.end()) {
      out.push_back(at + ": gone");
    } else if (kept->second != child) {
      out.push_back(at + ": the old one comes back");
    } else {
      // Reached only when the entry itself survives: a lost or replaced folder is reported in one
      // line, without its contents.
      if (Nodes[child]->Synced != Nodes[child]->Version) out.push_back(at + ": its bytes not synced");
      Lose(child, at, out);
    }
  }
}

std::string PowerCutModel::Cut(const std::string& path) const {
  int node = 0;
  std::istringstream in(Normal(path));
  for (std::string part; std::getline(in, part, '/') && node >= 0;) {
    if (part.empty()) continue;
    // Follows Kept where Find follows Live, and adds no nodes. After an unsynced rename of "a.tmp"
    // over "a", asking for "a" gives the old file's Origin.
    auto it = Nodes[node]->Kept.find(part);
    node = it == Nodes[node]->Kept.end() ? -1 : it->second;
  }
  if (node < 0) return "";
  const Node& n = *Nodes[node];
  return n.Origin + (n.Synced != n.Version ? " (bytes not synced)" : "");
}

std::vector<std::string> PowerCutModel::Lost() const {
  std::vector<std::string> out;
  int node = 0;
  std::istringstream in(Root);
  for (std::string part; std::getline(in, part, '/') && node >= 0;) {
    if (part.empty()) continue;
    auto it = Nodes[node]->Live.find(part);
    node = it == Nodes[node]->Live.end() ? -1 : it->second;
  }
  // When Root itself is no longer in the live tree, the list stays empty.
  if (node >= 0) Lose(node, Root, out);
  return out;
}

}  // namespace orvanta_test
