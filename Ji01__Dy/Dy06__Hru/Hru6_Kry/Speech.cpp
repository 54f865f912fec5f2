/*
 * Speaks a text by running two child processes joined by pipes: the synthesizer reads the text and
 * writes raw samples, which aplay plays. The caller's thread feeds the text, closes the pipe to
 * mark its end, and blocks until the children that started have exited.
 */
#include "Hru6_Kry.h"
#include "Hre7_Me.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

const char* const TaKeVa_vkutf8[8] = {
    "en_US-amy-medium.onnx",   "en_US-lessac-medium.onnx", "en_US-ryan-medium.onnx", "en_GB-alan-medium.onnx",
    "en_GB-cori-medium.onnx",  "es_ES-davefx-medium.onnx", "es_MX-ald-medium.onnx",  "de_DE-thorsten-medium.onnx"};

// The mask wraps the number into the table: voice 9 gives entry 1.
const char* Hru6_Kry__VoiceName(u32 voice) { return TaKeVa_vkutf8[voice & 7]; }

// Returns the child's pid, or -1 when it could not be started. A negative out leaves standard
// output inherited.
static pid_t Spawn(const char* const argv[], const char* folder, int in, int out, bool search_path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (folder) posix_spawn_file_actions_addchdir_np(&actions, folder);
  // The duplicates on 0 and 1 lose close-on-exec, so they survive into the program while the
  // original pipe ends do not.
  posix_spawn_file_actions_adddup2(&actions, in, 0);
  if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int rc = search_path ? posix_spawnp(&pid, argv[0], &actions, nullptr, (char* const*)argv, environ)
                       : posix_spawn(&pid, argv[0], &actions, nullptr, (char* const*)argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// The text reaches the speech program on its standard input, and its raw
// samples go straight into aplay: no shell ever sees the text.
int Hru6_Kry__KeDru_Chz__KoRi(HriKx_v* ctx, u32 voice, const char* text) {
  const char* sdk = SyKi_l.Paths[SYKI_PATH_SDK];
  if (!sdk || !*sdk) sdk = getenv("Ku5_KoKri");
  char folder[2048], model[2048];
  Utf8_ChyBry__Fo_wu(folder, sizeof folder, "%s/Kri00__Ha_EVAL/Ha04__KeDruKz__SPEECHSYNTH/MoKeDru", sdk ? sdk : "");
  // Relative to the synthesizer's folder, which Spawn makes the child's working directory.
  Utf8_ChyBry__Fo_wu(model, sizeof model, "../TaKeDru/%s", Hru6_Kry__VoiceName(voice));
  char program[2100];
  Utf8_ChyBry__Fo_wu(program, sizeof program, "%s/KeDru.elf", folder);
  if (!sdk || access(program, X_OK) != 0) {
    ORV_LOG(ctx, 389, "Speech: no speech program at %s", program);
    return 127;
  }
  int text_pipe[2], sample_pipe[2];
  // Without O_CLOEXEC the children would inherit the text pipe's write end and the synthesizer
  // would never see the end of its input.
  if (pipe2(text_pipe, O_CLOEXEC) != 0) return 1;
  if (pipe2(sample_pipe, O_CLOEXEC) != 0) {
    close(text_pipe[0]);
    close(text_pipe[1]);
    return 1;
  }
  const char* synth[] = {"./KeDru.elf", "-m", model, "--length_scale", "1.0", "--output-raw", nullptr};
  const char* player[] = {"aplay", "-r", "22050", "-f", "S16_LE", "-t", "raw", nullptr};
  synth[0] = program;
  pid_t synth_pid = Spawn(synth, folder, text_pipe[0], sample_pipe[1], false);
  pid_t player_pid = Spawn(player, nullptr, sample_pipe[0], -1, true);
  // The parent must drop these ends: a kept sample writer would leave aplay waiting for more, and
  // a kept reader would hide a dead child from the one writing to it.
  close(text_pipe[0]);
  close(sample_pipe[0]);
  close(sample_pipe[1]);
  // A synthesizer that exits early must not end the program: the write takes
  // its SIGPIPE in this thread only, as every write to a child does.
  if (synth_pid > 0 && Hrz4_Bu__ChildWrite(text_pipe[1], text, (u32)strlen(text)))
    Hrz4_Bu__ChildWrite(text_pipe[1], "\n", 1);
  close(text_pipe[1]);
  int status = 1;
  if (synth_pid > 0) waitpid(synth_pid, &status, 0);
  if (player_pid > 0)
    waitpid(player_pid, &status, 0);
  else
    ORV_LOG(ctx, 389, "Speech: aplay could not be started");
  // This is the raw wait status, so exit code 1 arrives as 256. The player's status replaces the
  // synthesizer's; 1 remains if neither started.
  return status;
}
