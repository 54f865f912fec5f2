// A strict power cut replayed over `strace -f -y` traces of whole runs: a
// file's bytes survive as they were at its last fsync, a folder's entries as
// they were at the folder's last fsync, and nothing else reaches the disk
// (syncfs covers its file system, sync all). The runs' children are traced
// too, so what the desktop tools write counts as the program's own writes do.
// A test starts the model on a folder before the first run, replays each
// run's trace in order (a killed run's too), and asks what a cut at a given
// line would lose below the folder.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvanta_test {

// The strace command that writes a trace the model reads to log; the traced
// command follows it.
std::vector<std::string> PowerCutStrace(const std::string& log);

// One system call of a trace as it ended (an interrupted call's start and
// end joined): the process or thread (0 in a trace of one, without -f), the
// call's name, its arguments as written and its answer ("?" for a call its
// process did not live through).
struct TracedCall {
  int Pid;
  std::string Name, Args, Answer;
  bool Succeeded() const;
};
std::vector<TracedCall> TracedCalls(const std::string& trace);

class PowerCutModel {
 public:
  // Everything below root (found on the disk now) counts as on the disk.
  explicit PowerCutModel(const std::string& root);
  ~PowerCutModel();

  // Replays a run's trace: all of it, or up to and with the first write
  // whose bytes show `until` (the cut's moment). False when `until` never
  // came. cwd is the folder the traced command started in.
  bool Replay(const std::string& trace, const std::string& until = "", const std::string& cwd = "");

  // What a cut now loses below root, a line each: a file or folder whose
  // entry its folder's last sync did not see ("<path>: gone", with all it
  // holds), one whose old self comes back ("<path>: the old one comes
  // back"), or whose bytes were written after its last sync ("<path>: its
  // bytes not synced").
  std::vector<std::string> Lost() const;

  // What a cut now leaves at path: "" when no name is there; else where the
  // model found that file at its start ("(made)" for one a run made), with
  // " (bytes not synced)" when its bytes since its last sync would go.
  std::string Cut(const std::string& path) const;

 private:
  struct Node;
  std::string Root, Start;  // Start: the folder the traced command started in
  std::vector<std::unique_ptr<Node>> Nodes;
  std::map<int, std::shared_ptr<std::string>> Cwd;
  std::map<int, int> Parent;
  std::map<int, bool> SharesCwd;

  int NewNode(bool complete);
  int Find(const std::string& path);
  int FolderOf(const std::string& path, std::string* name);
  std::string PathOf(int pid, const std::string& at, const std::string& path);
  std::string FdPath(const std::string& token) const;
  void Touch(const std::string& fd_token);
  void Sync(int node);
  void SyncMount(const std::string& path);
  void Apply(const TracedCall& c);
  void Lose(int node, const std::string& path, std::vector<std::string>& out) const;
};

}  // namespace orvanta_test
