// The workbench hot keys on synthetic SDL key events (no window): what each
// key does to the view state, which keys save the layout, and that nothing a
// layout file can hold makes the handler write outside the view state.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "Hra7_Ta.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "../../support/LogRecorder.h"
#include "OrvantaTest.h"

namespace {

// Drives Hrz4_Bu__OnKeyEvent through a fixture that presses keys one at a time and then reads the
// words of the global SyKi_l.ViewState. Calls that would leave the handler, such as saves,
// installs and mail, go to recording stubs put in a copied entry table and in Launch.MailJson. The
// stubs are plain functions, so they find the running test's counters through a shared pointer
// that setup must fill before the first key. Each test starts from the default layout, sets the
// words it needs, presses keys and compares.
struct Calls {
  int Saves = 0;
  std::vector<u32> Installs, Uninstalls;
  std::vector<std::string> MailSubjects, MailAttachments;
};
// Points at the running fixture's Recorded and is null between tests. The stubs use it unchecked,
// so none may run before SetUp or after TearDown.
Calls* gCalls = nullptr;

// Checks the arguments on each save, so every test that presses a saving key also proves that it
// saves kind 5, number 0.
int RecordSave(HriKx_v*, u32 kind, u32 number) {
  EXPECT_EQ(kind, 5u);
  EXPECT_EQ(number, 0u);
  gCalls->Saves++;
  return 1;
}
void RecordInstall(HriKx_v*, u32 request) { gCalls->Installs.push_back(request); }
void RecordUninstall(HriKx_v*, u32 request) { gCalls->Uninstalls.push_back(request); }
// Copies both strings, so the caller's buffers may go away afterwards. The two lists grow
// together, and one index names the same mail in both.
int RecordMail(HriKx_v*, const char* attachment, const char*, const char*, const char*, const char*, const char*,
               const char*, const char*, const char* subject, const char*, const char*) {
  gCalls->MailAttachments.push_back(attachment);
  gCalls->MailSubjects.push_back(subject);
  return 0;
}

class KeyHandler : public orvanta_test::RecordingEnv {
 protected:
  SyKwi__BridgeTable Entry{};
  Calls Recorded;

  void SetUp() override {
    RecordingEnv::SetUp();
    gCalls = &Recorded;
    Launch.MailJson = RecordMail;
    // Copy first, then replace three entries: the other order would overwrite the stubs. Working
    // on a copy leaves the shared table unchanged for other tests.
    Entry = SyKwi__Table;
    Entry.LayoutSave = RecordSave;
    Entry.Install = RecordInstall;
    Entry.Uninstall = RecordUninstall;
    SyKi_l.SyKwi = &Entry;
    SyKi_l.KiSDL_v = nullptr;
    // Clear before the defaults, so that words the defaults do not set are zero and not left over
    // from an earlier test.
    memset(&SyKi_l.ViewState, 0, sizeof SyKi_l.ViewState);
    Hra7_Ta__LayoutDefaults();
    SDL_SetModState(SDL_KMOD_NONE);
  }
  void TearDown() override {
    SDL_SetModState(SDL_KMOD_NONE);
    gCalls = nullptr;
    RecordingEnv::TearDown();
  }

  // Presses one key with the modifiers in the event; returns the number of
  // layout saves it caused. SDL's global state says the opposite Shift, as it
  // does when a whole press and release arrive in one pump.
  int Press(SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    // A handler that read SDL's global state instead of event.key.mod would take a plain Backspace
    // for a shifted one and lay out 3 columns instead of 8.
    SDL_SetModState((mod & SDL_KMOD_SHIFT) ? SDL_KMOD_NONE : SDL_KMOD_LSHIFT);
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    event.key.key = key;
    event.key.mod = mod;
    event.key.down = true;
    int before = Recorded.Saves;
    Hrz4_Bu__OnKeyEvent(nullptr, &event);
    SDL_SetModState(SDL_KMOD_NONE);
    // The difference, not the total, so a test can press many keys without resetting the counter.
    return Recorded.Saves - before;
  }

  Hrz4_Bu__ViewState& View() { return SyKi_l.ViewState; }
  u16* Window() { return View().BuKu[0]; }
  // Pane p of window 0, the only window these helpers reach.
  u16* Pane(u32 p) { return View().BuKuMz[0][p]; }
  bool Logged(u32 code) {
    for (auto& r : orvanta_test::LogLines())
      if (r.first == code) return true;
    return false;
  }
};

TEST_F(KeyHandler, TabAndBackquoteStepEveryPaneOfTheGridAroundTheProgramRing) {
  // The words hold the last index, not the count: 3 and 1 give (3 + 1) x (1 + 1) = 8 panes,
  // numbers 0 to 7.
  Window()[VIEW_WIN_COLUMNS] = 3;  // 4 x 2 grid
  Window()[VIEW_WIN_ROWS] = 1;
  Window()[VIEW_WIN_COLUMN] = 0;
  // Only pane 0 differs. All panes ending at 55 shows that one program, 0 stepped back round a
  // ring of 56, is written to the whole grid; a pane stepping its own 20 would show 19.
  for (u32 p = 0; p < 8; ++p) Pane(p)[VIEW_PANE_PROGRAM] = (u16)(p == 0 ? 0 : 20);
  Pane(8)[VIEW_PANE_PROGRAM] = 40;  // outside the grid
  EXPECT_EQ(Press(SDLK_TAB), 1);
  for (u32 p = 0; p < 8; ++p) EXPECT_EQ(Pane(p)[VIEW_PANE_PROGRAM], 55) << p;
  EXPECT_EQ(Pane(8)[VIEW_PANE_PROGRAM], 40);
  EXPECT_EQ(Press(SDLK_GRAVE), 1);
  for (u32 p = 0; p < 8; ++p) EXPECT_EQ(Pane(p)[VIEW_PANE_PROGRAM], 0) << p;
}

TEST_F(KeyHandler, DetailWordWrapsUpwardAndStopsAtZeroDownward) {
  View().Hri[VIEW_HRI_MODE] = 2;
  // Each mode keeps its own field word at VIEW_HRI_FIELD + mode, so this sets the field for mode 2
  // only.
  View().Hri[VIEW_HRI_FIELD + 2] = 5;  // the current pane's "Pick Mic"
  // The column alone is the pane number only while the selection is in row 0.
  u16* word = &Pane(Window()[VIEW_WIN_COLUMN])[5];
  *word = 65535;
  EXPECT_EQ(Press(SDLK_EQUALS), 1);
  EXPECT_EQ(*word, 0);
  // The word is already 0 and must not wrap to 65535, yet the press still counts as a save.
  EXPECT_EQ(Press(SDLK_MINUS), 1);
  EXPECT_EQ(*word, 0);
  EXPECT_EQ(Press(SDLK_KP_PLUS), 1);
  EXPECT_EQ(*word, 1);
  EXPECT_EQ(Press(SDLK_KP_MINUS), 1);
  EXPECT_EQ(*word, 0);
}

TEST_F(KeyHandler, F6StepsThePickChipFromNoRequestThroughFourChips) {
  EXPECT_EQ(Window()[VIEW_WIN_CHIP], 65535);
  // The first press takes 65535 to 0. The fifth goes from 3 back to 0, so the keys never return to
  // the no-request value.
  const u16 expected[] = {0, 1, 2, 3, 0};
  for (u16 e : expected) {
    EXPECT_EQ(Press(SDLK_F6), 1);
    EXPECT_EQ(Window()[VIEW_WIN_CHIP], e);
  }
}

TEST_F(KeyHandler, EveryKeyDownNormalisesTheVariantsOfThePaneCurrentAtArrival) {
  for (SDL_Keycode key : {SDLK_F1, SDLK_A, SDLK_SPACE, SDLK_RIGHT}) {
    // Taken before the press, because Right changes the column. It comes last in the list for the
    // same reason: later keys would start on another pane.
    u16* pane = Pane(Window()[VIEW_WIN_COLUMN]);
    // Written again for each key, since the previous press already normalised these words and a
    // key that did nothing would otherwise pass.
    pane[VIEW_PANE_WORKLOAD] = 7;
    pane[VIEW_PANE_GOALPLAN] = 6;
    pane[VIEW_PANE_TECHNIQUE] = 13;
    Press(key);
    EXPECT_EQ(pane[VIEW_PANE_WORKLOAD], 1) << key;
    EXPECT_EQ(pane[VIEW_PANE_GOALPLAN], 2) << key;
    EXPECT_EQ(pane[VIEW_PANE_TECHNIQUE], 1) << key;
  }
  // Right moved the selection: the pane it arrived on was normalised, not the new one.
  EXPECT_EQ(Window()[VIEW_WIN_COLUMN], 2);
}

TEST_F(KeyHandler, EachEditingKeySavesOnceAndTheOthersNever) {
  struct Case {
    SDL_Keycode Key;
    int Saves;
  };
  // The keys run in this order on one view state, with no reset between them. F11 and F12 count no
  // save because they go to the uninstall and install entries.
  const Case cases[] = {
      {SDLK_TAB, 1},      {SDLK_GRAVE, 1},   {SDLK_SPACE, 1},      {SDLK_1, 1},        {SDLK_0, 1},
      {SDLK_LEFTBRACKET, 1}, {SDLK_RIGHTBRACKET, 1}, {SDLK_PAGEDOWN, 1}, {SDLK_PAGEUP, 1}, {SDLK_KP_3, 1},
      {SDLK_KP_9, 1},     {SDLK_MINUS, 1},   {SDLK_EQUALS, 1},     {SDLK_F2, 1},       {SDLK_F3, 1},
      {SDLK_HOME, 1},     {SDLK_KP_7, 1},    {SDLK_END, 1},        {SDLK_KP_1, 1},     {SDLK_UP, 1},
      {SDLK_KP_8, 1},     {SDLK_DOWN, 1},    {SDLK_KP_2, 1},       {SDLK_LEFT, 1},     {SDLK_KP_4, 1},
      {SDLK_RIGHT, 1},    {SDLK_KP_6, 1},    {SDLK_F6, 1},         {SDLK_F7, 1},       {SDLK_BACKSPACE, 0},
      {SDLK_F1, 0},       {SDLK_F4, 0},      {SDLK_F5, 0},         {SDLK_F8, 0},       {SDLK_F9, 0},
      {SDLK_F10, 0},      {SDLK_F11, 0},     {SDLK_F12, 0},        {SDLK_Q, 0},        {SDLK_ESCAPE, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Press(c.Key), c.Saves) << SDL_GetKeyName(c.Key);
}

TEST_F(KeyHandler, ModesAndFieldsStayInsideTheirCounts) {
  View().Hri[VIEW_HRI_MODE] = 1;  // window: fields 0..3
  View().Hri[VIEW_HRI_FIELD + 1] = 2;
  // Digit d picks field d - 1, so 5 asks for field 4 and the old field 2 stays; 0 stands for field
  // 9.
  EXPECT_EQ(Press(SDLK_5), 1);  // no field 4 in this mode, still saved
  EXPECT_EQ(View().Hri[VIEW_HRI_FIELD + 1], 2);
  Press(SDLK_4);
  EXPECT_EQ(View().Hri[VIEW_HRI_FIELD + 1], 3);
  Press(SDLK_RIGHTBRACKET);
  EXPECT_EQ(View().Hri[VIEW_HRI_FIELD + 1], 3);
  Press(SDLK_1);
  Press(SDLK_LEFTBRACKET);
  EXPECT_EQ(View().Hri[VIEW_HRI_FIELD + 1], 0);
  View().Hri[VIEW_HRI_MODE] = 2;
  Press(SDLK_0);  // field 9 exists in pane mode
  EXPECT_EQ(View().Hri[VIEW_HRI_FIELD + 2], 9);
  // Six presses overshoot on purpose: from mode 2, two reach 4 and the other four must hold there.
  // End then needs four to reach 0 and holds for two.
  for (int i = 0; i < 6; ++i) Press(SDLK_HOME);
  EXPECT_EQ(View().Hri[VIEW_HRI_MODE], 4);
  for (int i = 0; i < 6; ++i) Press(SDLK_END);
  EXPECT_EQ(View().Hri[VIEW_HRI_MODE], 0);
  Press(SDLK_F3);
  EXPECT_EQ(View().Hri[VIEW_HRI_MODE], 2);
  Press(SDLK_F2);
  EXPECT_EQ(View().Hri[VIEW_HRI_MODE], 1);
}

TEST_F(KeyHandler, SelectionMovesInsideTheGrid) {
  Window()[VIEW_WIN_COLUMNS] = 2;
  Window()[VIEW_WIN_ROWS] = 1;
  // Starts in the last cell of a 3 x 2 grid, so Down and Right have nowhere to go.
  Window()[VIEW_WIN_COLUMN] = 2;
  Window()[VIEW_WIN_ROW] = 1;
  Press(SDLK_DOWN);
  Press(SDLK_RIGHT);
  EXPECT_EQ(Window()[VIEW_WIN_ROW], 1);
  EXPECT_EQ(Window()[VIEW_WIN_COLUMN], 2);
  Press(SDLK_UP);
  // The second Up meets row 0, where an unchecked decrement would wrap the u16 to 65535.
  Press(SDLK_UP);
  Press(SDLK_LEFT);
  EXPECT_EQ(Window()[VIEW_WIN_ROW], 0);
  EXPECT_EQ(Window()[VIEW_WIN_COLUMN], 1);
}

TEST_F(KeyHandler, SpaceTogglesTheRemoteAndF7CyclesTheWindowCount) {
  // Any non-zero value counts as on: 5 must become 0, where flipping the lowest bit would give 4.
  View().Hri[VIEW_HRI_REMOTE] = 5;
  Press(SDLK_SPACE);
  EXPECT_EQ(View().Hri[VIEW_HRI_REMOTE], 0);
  Press(SDLK_SPACE);
  EXPECT_EQ(View().Hri[VIEW_HRI_REMOTE], 1);
  View().Hri[VIEW_HRI_WINDOW_COUNT] = 7;
  Press(SDLK_F7);
  EXPECT_EQ(View().Hri[VIEW_HRI_WINDOW_COUNT], 0);
}

TEST_F(KeyHandler, BackspaceLaysOutEveryProgramAndKeepsTheSelection) {
  Window()[VIEW_WIN_COLUMN] = 1;
  Window()[VIEW_WIN_ROW] = 0;
  EXPECT_EQ(Press(SDLK_BACKSPACE), 0);
  EXPECT_EQ(Window()[VIEW_WIN_COLUMNS], 7);
  EXPECT_EQ(Window()[VIEW_WIN_ROWS], 6);
  // 8 columns x 7 rows give 56 panes, one for each program from 0 to 55.
  for (u32 p = 0; p < 56; ++p) EXPECT_EQ(Pane(p)[VIEW_PANE_PROGRAM], p);
  EXPECT_EQ(Window()[VIEW_WIN_COLUMN], 1);
  EXPECT_EQ(Press(SDLK_BACKSPACE, SDL_KMOD_LSHIFT), 0);
  EXPECT_EQ(Window()[VIEW_WIN_COLUMNS], 2);
  EXPECT_EQ(Window()[VIEW_WIN_ROWS], 0);
  // Pane 3 lies just past the 3 x 1 grid and still holds its own number.
  EXPECT_EQ(Pane(3)[VIEW_PANE_PROGRAM], 3);
}

TEST_F(KeyHandler, InstallKeysAndDeveloperKeysWithoutTheSdkFolder) {
  SyKi_l.Paths[SYKI_PATH_SDK] = nullptr;
  Press(SDLK_F11);
  Press(SDLK_F12);
  // The braces make a list of one element, 3, not three zeros.
  EXPECT_EQ(Recorded.Uninstalls, std::vector<u32>{3});
  EXPECT_EQ(Recorded.Installs, std::vector<u32>{2});
  Press(SDLK_F8);
  Press(SDLK_F9);
  Press(SDLK_F10);
  EXPECT_TRUE(Recorded.MailSubjects.empty());
  // F8 logs 217 when the folder is set, so its absence shows that the key stopped before that
  // point.
  EXPECT_FALSE(Logged(217));
  EXPECT_FALSE(Logged(219));
}

TEST_F(KeyHandler, F8MailsTheLogFileWhenTheSdkFolderIsSet) {
  // The folder need not exist: a non-null path is enough for F8 to send the mail.
  char sdk[] = "/nonexistent-sdk/";
  char log[] = "/tmp/log/";
  SyKi_l.Paths[SYKI_PATH_SDK] = sdk;
  SyKi_l.Paths[SYKI_PATH_LOG] = log;
  Press(SDLK_F8);
  ASSERT_EQ(Recorded.MailSubjects.size(), 1u);
  EXPECT_EQ(Recorded.MailSubjects[0], "Node Report");
  EXPECT_EQ(Recorded.MailAttachments[0], "/tmp/log/Orvanta_LOG.w.txt");
  EXPECT_TRUE(Logged(217));
  // Both arrays end with this test, so the global paths must not keep pointing at them.
  SyKi_l.Paths[SYKI_PATH_SDK] = nullptr;
  SyKi_l.Paths[SYKI_PATH_LOG] = nullptr;
}

TEST_F(KeyHandler, TextEventsAreLoggedAndChangeNothing) {
  Hrz4_Bu__ViewState before = View();
  SDL_Event event{};
  event.type = SDL_EVENT_TEXT_INPUT;
  event.text.text = "hunter2";
  event.text.windowID = 3;
  Hrz4_Bu__OnKeyEvent(nullptr, &event);
  const auto log = orvanta_test::LogLines();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().first, 176u);
  EXPECT_EQ(log.back().second, "BuJe: TXT: 7 bytes Win_3") << "typed text never reaches the log";
  // Starts from an empty event because SDL_Event is a union: the text fields would otherwise show
  // through as key fields. Tab is a telling choice, as its key down changes panes and saves.
  event = SDL_Event{};
  event.type = SDL_EVENT_KEY_UP;
  event.key.key = SDLK_TAB;
  Hrz4_Bu__OnKeyEvent(nullptr, &event);
  EXPECT_EQ(memcmp(&before, &View(), sizeof before), 0);
  EXPECT_EQ(Recorded.Saves, 0);
}

// Hand-edited words (windows, panes, scenes, things and modes far past their
// records) reach every key: only view-state words may change.
TEST_F(KeyHandler, WordsPastTheirRecordsNeverIndexOutsideTheViewState) {
  const u16 wild[] = {65535, 300, 12, 64, 256, 5};
  std::vector<SDL_Keycode> keys = {SDLK_TAB, SDLK_GRAVE, SDLK_1, SDLK_0, SDLK_EQUALS, SDLK_MINUS, SDLK_DOWN,
                                   SDLK_RIGHT, SDLK_UP, SDLK_LEFT, SDLK_RIGHTBRACKET, SDLK_LEFTBRACKET,
                                   SDLK_F6, SDLK_F7, SDLK_HOME, SDLK_END, SDLK_BACKSPACE, SDLK_SPACE};
  SyKi__Record outside_before = SyKi_l;
  for (u16 w : wild) {
    // The casts give the list a single element type, u16, to match w. Modes 0 to 4 exist; 5 is the
    // first past them.
    for (u16 mode : {(u16)0, (u16)1, (u16)2, (u16)3, (u16)4, (u16)5, (u16)21, w}) {
      // All words are set again each round, because the keys of the round before have changed
      // them.
      View().Hri[VIEW_HRI_WINDOW] = w;
      View().Hri[VIEW_HRI_MODE] = mode;
      for (u32 f = 0; f < 5; ++f) View().Hri[VIEW_HRI_FIELD + f] = w;
      for (u32 win = 0; win < VIEW_WINDOWS; ++win) {
        View().BuKu[win][VIEW_WIN_COLUMNS] = w;
        View().BuKu[win][VIEW_WIN_ROWS] = w;
        View().BuKu[win][VIEW_WIN_COLUMN] = w;
        View().BuKu[win][VIEW_WIN_ROW] = w;
        View().BuKuMz[win][255][VIEW_PANE_SCENE] = w;
      }
      for (u32 s = 0; s < VIEW_SCENES; ++s) View().JoDi[s][VIEW_SCENE_SUBJECT] = w;
      // Only the first key meets the words exactly as set; each later one works on what the
      // earlier keys left.
      for (SDL_Keycode k : keys) Press(k);
    }
  }
  SyKi__Record outside_after = SyKi_l;
  // The keys may change the view state, so it is blanked in both copies; every other byte of the
  // record must match.
  memset(&outside_before.ViewState, 0, sizeof outside_before.ViewState);
  memset(&outside_after.ViewState, 0, sizeof outside_after.ViewState);
  EXPECT_EQ(memcmp(&outside_before, &outside_after, sizeof outside_before), 0);
}

}  // namespace
