// The report of a failed platform call: names of its domain and code from
// the system phrases, then the fatal report, which ends the process.
#include "DumpSupport.h"
#include "Hre5_Kwy.h"

using namespace hre5_dump;

namespace {
constexpr u32 kDomainNames = 156;
constexpr u32 kLastDomain = 7;
constexpr u32 kFailureSub = 20;
}  // namespace

void Hre5_Kwy__Mo__SmzDru_Trx(HriKx_v* ctx, u32 base, const char* status, const char* file, const char* function,
                              u32 line, u32 domain, u32 code) {
  char domain_name[kName] = "|", code_name[kName] = "|";
  if (domain <= kLastDomain) {
    Phrase(ctx, &kShort, kDomainNames, domain, domain_name, sizeof domain_name);
    Phrase(ctx, &kShort, domain ? base + domain - 1 : base, code, code_name, sizeof code_name);
  }
  char text[kText];
  Utf8_ChyBry__Fo_wu(text, sizeof text, "Tech-Power_Api[ %s_%s ] Fail @ File[ %s ] Fn[ %s Gwx#%u ] Status[ %s ]",
                     domain_name, code_name, file ? file : "", function ? function : "", line, status ? status : "");
  if (SyKi_l.MoDz)
    SyKi_l.MoDz->Fatal(1, ctx, HRE5_DUMP_ERROR, kFailureSub, "%s", text);
  else
    Hre5_Kwy__SmaTrx__NxGriHo__KoRi(1, ctx, HRE5_DUMP_ERROR, kFailureSub, "%s", text);
}
