// Desktop notifications (LAUNCH +48) through notify-send.
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

// Builds a notify-send command line, mapping severity 7 to critical urgency and null strings to
// defaults, then returns what Hrz4_Bu__RunArgv reports for it.
int Hrz4_Bu__NOTIZ_BriYy__Cha__KoRi(HriKx_v* ctx, int severity, const char* title, const char* text,
                                    const char* icon) {
  const char* argv[] = {"notify-send", "-u", severity == 7 ? "critical" : "normal", title ? title : "",
                        text ? text : "", "-i", icon ? icon : "user-info", nullptr};
  return Hrz4_Bu__RunArgv(ctx, 0, argv, nullptr, 0, nullptr);
}
