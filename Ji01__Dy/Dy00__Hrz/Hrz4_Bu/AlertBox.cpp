// The alert box (LAUNCH +56); the fatal report shows its text here.
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <string.h>

static constexpr u32 kAlertLog = Orvanta__LogCode(0, 4, 7);  // 39

int Hrz4_Bu__SmaKu__KeTra_wi__KoRi(HriKx_v* ctx, const char* title, const char* text, const char* button1,
                                   const char* button2, const char* button3, const char* help_page) {
  ORV_LOG(ctx, kAlertLog, "\nALERT[ *%s* ]:\n%s\n\n%s\n\n", title ? title : "", text ? text : "",
          help_page ? help_page : " ");
  ORV_LOG(ctx, kAlertLog, "\033[0m\n");
  // The setting "alert_box" = 0 keeps the box from showing (unattended runs);
  // it then answers as Escape would, like the box without a display. So does
  // a display without a window manager, where nobody could press a button:
  // the text above is on the console and in the log.
  char show[8];
  // Settings that cannot be read show the box, the default: the alert is
  // answered either way, and its text is in the log.
  if (Hrz4_Bu__Setting("alert_box", "1", show, sizeof show, nullptr) == HRZ4_SETTING_FAILED) strcpy(show, "1");
  int chosen;
  if (!strcmp(show, "0") || !Hrz4_Bu__WindowManagerRuns(nullptr))
    chosen = (button2 || button3) ? 2 : 1;
  else
    chosen = Hrz4_Bu__MessageBox(title, text, button1, button2, button3);
  if (help_page && chosen == 1) SuKz__Zz(ctx, help_page);
  return chosen;
}
