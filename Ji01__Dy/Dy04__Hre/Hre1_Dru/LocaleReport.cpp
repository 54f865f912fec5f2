#include "Hre1_Dru.h"
#include "Hre4_Dx.h"
#include "Hrz5_Ki.h"

#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>

// Each listed locale is tried with newlocale and made current on this thread
// only (uselocale), so the report never switches the process locale under
// another thread's feet; only the final restore goes through setlocale.

namespace {

constexpr const char* kSeparator = "====-====-====-====-----====-====-====-====";
constexpr u32 kHeading = 265;
constexpr u32 kListed = 266;
constexpr const char* kDefaultLanguage = "en_US.UTF-8";

constexpr const char* kLocales[30] = {
    "C",          "en_US.utf8", "af_ZA.utf8", "be_BY.utf8", "cs_CZ.utf8", "de_DE.utf8",
    "el_GR.utf8", "en_GB.utf8", "es_ES.utf8", "fi_FI.utf8", "fr_FR.utf8", "hi_IN.utf8",
    "he_IL.utf8", "hr_HR.utf8", "hu_HU.utf8", "hy_AM.utf8", "is_IS.utf8", "it_IT.utf8",
    "ja_JP.utf8", "ko_KR.utf8", "nl_NL.utf8", "no_NO.utf8", "pl_PL.utf8", "pt_BR.utf8",
    "ro_RO.utf8", "ru_RU.utf8", "tr_TR.utf8", "uk_UA.utf8", "zh_CN.utf8", "zh_TW.utf8",
};

// The list line of one locale when the platform has it. The symbol and the
// date are taken while the locale is current on this thread; the line is
// logged after the thread's own locale is back, so the log itself never runs
// in a foreign locale.
void ListLocale(HriKx_v* ctx, const char* name) {
  locale_t trial = newlocale(LC_ALL_MASK, name, (locale_t)0);
  if (!trial) return;
  locale_t previous = uselocale(trial);
  char symbol[64];
  char date[128];
  strncpy(symbol, nl_langinfo_l(CURRENCY_SYMBOL, trial), sizeof symbol - 1);
  symbol[sizeof symbol - 1] = 0;
  Utf8__TimedateLocal128(date, 3, 0);
  uselocale(previous);
  freelocale(trial);
  ORV_LOG(ctx, kListed, "< %s >      [ $ = %s ] %s", name, symbol, date);
}

// Back to the configured language; when the platform refuses it, to the
// locale the process had before, else to "C": a missing language must not
// leave the process in whatever locale happened to be accepted last.
void Restore(const char* saved) {
  const char* language = SyKi_l.Strings.Language ? SyKi_l.Strings.Language : kDefaultLanguage;
  if (setlocale(LC_ALL, language)) return;
  if (saved && setlocale(LC_ALL, saved)) return;
  setlocale(LC_ALL, "C");
}

}  // namespace

void Hre1_Dru__Query(HriKx_v* ctx) {
  const char* current = setlocale(LC_ALL, nullptr);
  char* saved = current ? strdup(current) : nullptr;
  ORV_LOG(ctx, kHeading, "%s", kSeparator);
  ORV_LOG(ctx, kListed, "Languages Supported:");
  for (const char* name : kLocales) ListLocale(ctx, name);
  Restore(saved);
  free(saved);
  ORV_LOG(ctx, kHeading, "CURR: %s | %s", nl_langinfo(INT_CURR_SYMBOL), nl_langinfo(CURRENCY_SYMBOL));
  ORV_LOG(ctx, kHeading, "LANG: %s", setlocale(LC_MESSAGES, nullptr));
  ORV_LOG(ctx, kHeading, "MONEY: %s", setlocale(LC_MONETARY, nullptr));
  ORV_LOG(ctx, kHeading, "ID: %s", setlocale(LC_IDENTIFICATION, nullptr));
  ORV_LOG(ctx, kHeading, "Codeset: %s", nl_langinfo(CODESET));
  ORV_LOG(ctx, kHeading, "Radix: %s", nl_langinfo(RADIXCHAR));
  ORV_LOG(ctx, kHeading, "Currency: %s", nl_langinfo(CRNCYSTR));
  ORV_LOG(ctx, kHeading, "Lang: %s", nl_langinfo(_NL_IDENTIFICATION_TITLE));
  ORV_LOG(ctx, kHeading, "Country: %s", nl_langinfo(_NL_IDENTIFICATION_TERRITORY));
  ORV_LOG(ctx, kHeading, "%s", kSeparator);
}
