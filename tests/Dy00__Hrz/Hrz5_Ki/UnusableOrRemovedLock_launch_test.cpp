// The single-instance lock on a /dev/shm of its own: one the start cannot use
// (missing, read-only, full, out of inodes, something else at the lock's
// name), and a lock whose name is removed while its instance runs. The
// program runs as a plain user (uid 65534) in a mount namespace of its own,
// made as root (unshare -m, then setpriv), or where the tests do not run as
// root, as the caller in user namespaces of its own (one whose root mounts,
// one within that gives the program back the caller's ids).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

// A copy of the program and its SDK folder that the plain user may run (the
// build folder may lie where only root enters), a home of the plain user's
// with the start-up package, and a work folder for the script's files.
struct PlainUserKit {
  TempDir Kit, Home, Work;
  bool Root = geteuid() == 0;
  std::string Exe = Kit / "Orvanta__LNX_X64.w.elf";
  std::string Uid = std::to_string(Root ? 65534 : geteuid());
  std::string Failure;  // why the kit could not be made

  PlainUserKit() {
    std::error_code ec;
    std::filesystem::copy_file(ORVANTA_EXE, Exe, ec);
    if (!ec)
      std::filesystem::copy(std::string(ORVANTA_BINARY_DIR) + "/sdk", Kit / "sdk",
                            std::filesystem::copy_options::recursive, ec);
    if (ec) Failure = ec.message();
    EntryPackageSeed(Home.Path);
    if (Root && system(("chmod -R u=rwX,go=rX '" + Kit.Path + "' && chmod 0755 '" + Exe + "' && chown -R 65534:65534 '" +
                        Home.Path + "' && chmod 0777 '" + Work.Path + "'")
                           .c_str()) != 0)
      Failure = "the kit's modes could not be set";
  }

  // Why no namespace can be made here, or "".
  std::string Unavailable() const {
    if (!Failure.empty()) return Failure;
    const RunResult r = Run(Namespace("true"));
    return r.Status == 0 ? "" : "no mount namespace can be made here: " + Tail(r.Out, 5);
  }

  // The command that runs script in a mount namespace of its own. In the
  // script, `start NAME [SECONDS]` runs `-t make "Guessing Game"` as the
  // plain user (killed after SECONDS, 10 by default), its output in
  // $W/NAME.out and its status in
  // $W/NAME.rc; `as_user` and `as_other` run a command as the plain user and
  // as another user; $L is the lock's file.
  std::vector<std::string> Namespace(const std::string& script) const {
    // Without root, the namespace's root (the caller) mounts, and a user
    // namespace within maps the caller back to its own ids for the program.
    const std::string as_user = Root ? "setpriv --reuid=65534 --regid=65534 --clear-groups"
                                     : "unshare -U --map-user=" + Uid + " --map-group=" + std::to_string(getegid());
    const std::string as_other = Root ? "setpriv --reuid=65533 --regid=65533 --clear-groups" : "false";
    const std::string prelude = "W='" + Work.Path + "'; L=/dev/shm/Orvanta." + Uid + "; as_user() { " + as_user +
                                " \"$@\"; }; as_other() { " + as_other +
                                " \"$@\"; }; start() { timeout -s KILL ${2:-10} " + as_user + " '" + Exe +
                                "' -t make 'Guessing Game' >\"$W/$1.out\" 2>&1 </dev/null; echo $? >\"$W/$1.rc\"; }; ";
    std::vector<std::string> command{"unshare", "-m", "--propagation", "private"};
    if (!Root) command = {"unshare", "-U", "-m", "-r", "--propagation", "private"};
    command.insert(command.end(), {"sh", "-c", prelude + script});
    return command;
  }

  std::vector<std::string> Env(const std::vector<std::string>& more = {}) const {
    std::vector<std::string> env{"HOME=" + Home.Path, "SDL_AUDIO_DRIVER=dummy", "Ku5_KoKri=" + Kit / "sdk/",
                                 "DISPLAY=",          "XDG_RUNTIME_DIR=",       "SUDO_UID=",
                                 "PKEXEC_UID="};
    for (const char* v : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_BIN_HOME", "XDG_DATA_CACHE",
                          "XDG_INSTALL", "XDG_TRASH", "XDG_AUTORUN"})
      env.push_back(std::string(v) + "=");
    env.insert(env.end(), more.begin(), more.end());
    return env;
  }

  int Status(const std::string& name) const {
    const std::string rc = ReadFile(Work / (name + ".rc"));
    return rc.empty() ? -1 : atoi(rc.c_str());
  }
  std::string Out(const std::string& name) const { return ReadFile(Work / (name + ".out")); }
};

// A /dev/shm the start cannot use, and what is at the lock's name: each of
// two starts ends by itself at once with exit 1 and one line naming the
// lock's file and the system's reason, never claims that a copy runs, and
// removes nothing. Where space was short, a start after space is back runs.
TEST(UnusableLock, EachStartSaysWhyAndEndsWithOne) {
  PlainUserKit kit;
  const std::string why = kit.Unavailable();
  if (!why.empty()) GTEST_SKIP() << why;
  const struct {
    const char* What;
    const char* Lay;     // lays out /dev/shm in the namespace
    const char* Reason;  // the line's reason
    const char* After;   // run after the two starts ("" for none)
  } cases[] = {
      {"a full /dev/shm",
       "mount -t tmpfs -o size=64k,mode=1777 none /dev/shm && (dd if=/dev/zero of=/dev/shm/fill bs=4k 2>/dev/null; "
       "true)",
       "No space left on device", "rm /dev/shm/fill && start freed 300"},
      {"no /dev/shm",
       "mkdir -p \"$W/dev\" && mount --rbind /dev \"$W/dev\" && mount -t tmpfs none /dev && for n in null zero full "
       "random urandom tty; do touch /dev/$n && mount --bind \"$W/dev/$n\" /dev/$n; done && ln -s /proc/self/fd /dev/fd",
       "No such file or directory", ""},
      {"a read-only /dev/shm", "mount -t tmpfs -o ro,mode=1777 none /dev/shm", "Read-only file system", ""},
      {"a /dev/shm out of inodes",
       "mount -t tmpfs -o nr_inodes=8,mode=1777 none /dev/shm && (i=0; while touch /dev/shm/i$i 2>/dev/null; do "
       "i=$((i+1)); done)",
       "No space left on device", ""},
      {"the user's own FIFO at the name",
       "mount -t tmpfs -o mode=1777 none /dev/shm && as_user mkfifo -m 0600 $L", "not a regular file",
       "test -p $L && echo kept >\"$W/kept\""},
      {"a folder at the name", "mount -t tmpfs -o mode=1777 none /dev/shm && as_user mkdir $L",
       "Is a directory", ""},
      {"a link at the name",
       "mount -t tmpfs -o mode=1777 none /dev/shm && as_user ln -s /dev/shm/elsewhere $L",
       "Too many levels of symbolic links", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    for (const char* name : {"first", "second", "freed", "kept"}) {
      std::filesystem::remove(kit.Work / (std::string(name) + ".out"));
      std::filesystem::remove(kit.Work / (std::string(name) + ".rc"));
      std::filesystem::remove(kit.Work / name);
    }
    const std::string after = *c.After ? std::string(c.After) : "true";
    const RunResult r = orvanta_test::Run(kit.Namespace(std::string(c.Lay) + " || exit 9; start first; start second; " + after),
                            kit.Env(), 120);
    ASSERT_EQ(r.Status, 0) << "the namespace's script failed:\n" << Tail(r.Out);
    const std::string line = "\nThis start is refused: the lock /dev/shm/Orvanta." + kit.Uid + " cannot be taken: " +
                             c.Reason + ".\n";
    for (const char* name : {"first", "second"}) {
      const std::string out = kit.Out(name);
      EXPECT_EQ(kit.Status(name), 1) << name << "\n" << Tail(out);
      EXPECT_NE(out.find(line), std::string::npos) << name << "\n" << Tail(out);
      EXPECT_EQ(out.find("one Program"), std::string::npos) << name << "\n" << Tail(out);
      EXPECT_EQ(out.find("EXE_CLONE Instance Unable"), std::string::npos) << name << "\n" << Tail(out);
      EXPECT_EQ(out.find("Orvanta Log Begins"), std::string::npos) << name << ": ends before its log";
    }
    if (std::string(c.After).rfind("rm ", 0) == 0) {
      EXPECT_EQ(kit.Status("freed"), 0) << Tail(kit.Out("freed"));
      EXPECT_NE(kit.Out("freed").find("\nMADE: "), std::string::npos) << Tail(kit.Out("freed"));
    } else if (*c.After) {
      EXPECT_TRUE(FileExists(kit.Work / "kept")) << "what was at the lock's name is left there";
    }
  }
}

// What another user may do at the names the instance's lock used, as the
// plain user's other person on the machine: bind and listen on the unix
// socket name an instance once held in the abstract namespace
// ("@Orvanta.<uid>.<device of /dev/shm in hex>"), or fill it with
// connections, or put an object or a FIFO at the lock object's name. Run as
// that user: `squat.py listen UID FOLDER` or `squat.py connect UID FOLDER N`,
// which makes FOLDER/ready and holds what it made until FOLDER/done is there.
static constexpr char kSquat[] = R"(import os, resource, socket, sys, time
name = "\0Orvanta.%s.%x" % (sys.argv[2], os.stat("/dev/shm").st_dev)
held = []
if sys.argv[1] == "listen":
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.bind(name)
    s.listen(16)
    held.append(s)
else:
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    for i in range(min(int(sys.argv[4]), hard - 16)):
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        s.setblocking(False)
        try:
            s.connect(name)
        except OSError:
            pass
        held.append(s)
open(sys.argv[3] + "/ready", "w").write("ready")
for i in range(6000):
    if os.path.exists(sys.argv[3] + "/done"):
        break
    time.sleep(0.1)
)";

// A make held by a desktop tool that waits for the test; meanwhile the lock's
// name is removed, as a login manager does to every shared-memory object of a
// user whose last login ends, and another user does what they can to the
// names. A second start is still refused while the first runs, the first
// goes on to its line once the tool lets it, and a start after it has ended
// runs. Whatever another user holds at a name, the user's first start runs.
TEST(UnusableLock, ARemovedNameAdmitsNoSecondInstance) {
  PlainUserKit kit;
  const std::string why = kit.Unavailable();
  if (!why.empty()) GTEST_SKIP() << why;
  TempDir bin;
  // The first desktop tool call says that it runs (the lock is held by then)
  // and waits until the test opens the FIFO it reads; the later calls, once
  // the test let it go, run through.
  const std::string tool = bin / "xdg-icon-resource";
  WriteFile(tool, "#!/bin/sh\necho held >'" + kit.Work / "held" + "'\n[ -e '" + kit.Work / "gone" +
                      "' ] || read go <'" + kit.Work / "go" + "'\n");
  ASSERT_EQ(chmod(tool.c_str(), 0755), 0);
  ASSERT_EQ(chmod(bin.Path.c_str(), 0755), 0);
  WriteFile(kit.Work / "squat.py", kSquat);
  const std::string squat = "as_other python3 \"$W/squat.py\" ";
  const struct {
    const char* What;
    bool OtherUser;      // needs a second user (root-made namespaces only)
    std::string Before;  // before the first start
    std::string During;  // once the first holds the lock
    bool Remove;         // the lock's name is removed then
    const char* After;   // what another user made is still there
  } cases[] = {
      {"the name removed", false, "", "", true, ""},
      {"another user listening on the socket name, the name removed", true,
       squat + "listen " + kit.Uid + " \"$W\" & O=$!; wait_for \"$W/ready\"", "", true, ""},
      {"another user's 5,000 connections to the socket name, the name removed", true, "",
       squat + "connect " + kit.Uid + " \"$W\" 5000 & O=$!; wait_for \"$W/ready\"", true, ""},
      {"another user's object (0600) at the name", true, "as_other sh -c 'umask 077; head -c 4096 /dev/zero >'$L",
       "", false, "test -f $L"},
      {"another user's FIFO (0666) at the name", true, "as_other mkfifo -m 0666 $L", "", false, "test -p $L"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.OtherUser && !kit.Root) {
      std::cout << "[ SKIPPED ROW ] " << c.What << ": a second user needs namespaces made as root\n";
      continue;
    }
    for (const char* name : {"first", "second", "third", "held", "gone", "go", "ready", "done", "named", "kept"}) {
      std::filesystem::remove(kit.Work / (std::string(name) + ".out"));
      std::filesystem::remove(kit.Work / (std::string(name) + ".rc"));
      std::filesystem::remove(kit.Work / name);
    }
    std::filesystem::remove_all(kit.Home / ".local/state");  // the lock file too
    const std::string script =
        "wait_for() { n=0; while [ ! -e \"$1\" ] && [ ! -e \"$W/first.rc\" ] && [ $n -lt 6000 ]; do sleep 0.05; "
        "n=$((n+1)); done; }; O=; "
        "mount -t tmpfs -o mode=1777 none /dev/shm || exit 9; mkfifo -m 0666 \"$W/go\" || exit 9; " +
        (c.Before.empty() ? "" : c.Before + "; ") + "start first 300 & F=$!; wait_for \"$W/held\"; " +
        (c.During.empty() ? "" : c.During + "; ") +
        (c.Remove ? "test -e $L && echo named >\"$W/named\"; rm -f $L; " : "") +
        "start second; "
        "touch \"$W/gone\"; (echo go >\"$W/go\") & E=$!; "
        "wait $F; kill $E 2>/dev/null; start third 300; touch \"$W/done\"; [ -n \"$O\" ] && wait $O; " +
        (*c.After ? std::string(c.After) + " && echo kept >\"$W/kept\"; " : "") + "true";
    const RunResult r =
        orvanta_test::Run(kit.Namespace(script), kit.Env({"PATH=" + bin.Path + ":/usr/sbin:/usr/bin:/bin"}), 300);
    ASSERT_EQ(r.Status, 0) << Tail(r.Out);
    ASSERT_TRUE(FileExists(kit.Work / "held")) << "the first make never ran its desktop tool\n" << Tail(kit.Out("first"));
    if (c.Remove) EXPECT_TRUE(FileExists(kit.Work / "named")) << "the lock's file was there to remove";
    if (*c.After) EXPECT_TRUE(FileExists(kit.Work / "kept")) << "what the other user made is left there";
    const std::string second = kit.Out("second");
    EXPECT_EQ(kit.Status("second"), 1) << Tail(second);
    EXPECT_NE(second.find("\nCan only run one Program at a time.\nThis start is refused: Orvanta__LNX_X64.w.elf runs "
                          "as pid "),
              std::string::npos)
        << Tail(second);
    EXPECT_EQ(second.find("\nMADE: "), std::string::npos) << Tail(second);
    EXPECT_EQ(second.find("Orvanta Log Begins"), std::string::npos) << "a refused start writes no log";
    EXPECT_EQ(kit.Status("first"), 0) << Tail(kit.Out("first"));
    EXPECT_NE(kit.Out("first").find("\nMADE: "), std::string::npos) << Tail(kit.Out("first"));
    // Once the first has ended, nothing of it keeps the next start out.
    EXPECT_EQ(kit.Status("third"), 0) << Tail(kit.Out("third"));
    EXPECT_NE(kit.Out("third").find("\nMADE: "), std::string::npos) << Tail(kit.Out("third"));
  }
}

// The lock in the state folder, each of its calls on the lock's file failing
// in turn (strace makes the one call fail): a start that cannot take the
// lock says so in one line naming the file and the reason, ends with 1
// before its log, and harms nothing: the next start runs. The id written
// into the taken lock only names the instance, so a full disk there costs
// nothing. Each start has a /dev/shm of its own.
TEST(UnusableLock, TheStateFoldersLockSaysWhyItCannotBeTaken) {
  if (geteuid() != 0) GTEST_SKIP() << "strace in a namespace of its own needs root";
  const struct {
    const char* Call;
    const char* Error;
    const char* Reason;  // "" when the start runs
  } cases[] = {
      {"openat", "ENOSPC", "No space left on device"},
      {"openat", "EMFILE", "Too many open files"},
      {"openat", "EACCES", "Permission denied"},
      {"fcntl", "ENOLCK", "No locks available"},
      {"fcntl", "EIO", "Input/output error"},
      {"pwrite64", "ENOSPC", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Call) + " " + c.Error);
    TempDir home;
    const std::string lock = home / ".local/state/Orvanta/Orvanta.lock";
    const auto start = [&](const std::string& strace) {
      return RunOrvantaAs({"unshare", "-m", "--propagation", "private", "sh", "-c",
                           "mount -t tmpfs -o mode=1777 none /dev/shm && exec " + strace + "\"$0\" \"$@\"",
                           ORVANTA_EXE},
                          home.Path, {"-t", "make", "Guessing Game"}, {"DISPLAY="}, 300);
    };
    // The open names the file in its folder's descriptor: it is traced as a
    // call on the folder, whose first open is that one.
    const std::string traced = std::string(c.Call) == "openat" ? home / ".local/state/Orvanta" : lock;
    const RunResult r = start("strace -f -o /dev/null -e trace=" + std::string(c.Call) + " -e inject=" + c.Call +
                              ":error=" + c.Error + ":when=1 -P '" + traced + "' -- ");
    if (*c.Reason) {
      EXPECT_EQ(r.Status, 1) << Tail(r.Out);
      EXPECT_NE(r.Out.find("\nThis start is refused: the lock " + lock + " cannot be taken: " + c.Reason + ".\n"),
                std::string::npos)
          << Tail(r.Out);
      EXPECT_EQ(r.Out.find("one Program"), std::string::npos) << Tail(r.Out);
      EXPECT_EQ(r.Out.find("Orvanta Log Begins"), std::string::npos) << "ends before its log\n" << Tail(r.Out);
    } else {
      EXPECT_EQ(r.Status, 0) << Tail(r.Out);
      EXPECT_NE(r.Out.find("\nMADE: "), std::string::npos) << Tail(r.Out);
    }
    const RunResult next = start("");
    EXPECT_EQ(next.Status, 0) << Tail(next.Out);
    EXPECT_NE(next.Out.find("\nMADE: "), std::string::npos) << Tail(next.Out);
  }
}

}  // namespace
