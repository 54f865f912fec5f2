#include "Hrx2_Tz.h"

// Download base locations of the start-up package. They lie under the reserved
// ".invalid" domain, so a fetch fails at once until real ones are configured.
const char* TxKuKro__KuGwu__Va_vpkutf8[4] = {
    "https://dl1.orvanta.invalid/", "https://dl2.orvanta.invalid/",
    "https://dl3.orvanta.invalid/", "https://dl4.orvanta.invalid/"};
