// Weak stand-ins for services whose modules are not built yet. A module that
// defines the same function replaces its stand-in at link time; remove the
// stand-in when its module lands.
#include "Hrz5_Ki.h"
#include "Hrz1_Ha.h"
#include "Hrz4_Bu.h"
#include "Hre7_Me.h"
#include "Hrx2_Tz.h"

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#define ORV_WEAK __attribute__((weak))



ORV_WEAK void Hre1_Dru__Query(HriKx_v* ctx) { ORV_STUB_ONLY(ctx); }



