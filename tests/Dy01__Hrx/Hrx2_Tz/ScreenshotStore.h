// A screenshot on the handlers' store: the capture request, one screen of
// w x h pixels (the current one), the view settings, the host row with its
// Pictures folder (a real folder), and the signal record the request names
// (0x400001) as the pixel target. Shot() runs what the program runs for one:
// the request through its cell, the clone, then the two frames' prepare and
// finish, the second of which resumes the export (3,22).
#pragma once

#include <string>

#include "HandlerStore.h"
#include "Hra7_Ta.h"
#include "Hry0_Bri.h"
#include "Hry5_Smz.h"
#include "Hrz4_Bu.h"
#include "SystemTables.h"

namespace orvanta_test {

class ScreenshotStore : public HandlerStore {
 protected:
  u8* R = nullptr;
  Hrz4_Bu__Yz_t* HostRow = nullptr;

  // Screens and folder for pictures of w x h; false (with a failure) when
  // the store could not be made.
  bool Prepare(const std::string& pictures, u32 w, u32 h) {
    R = Rows(JIWX_CAPTURE_REQUEST, HRA7_CAPTURE_ROW_BYTES);
    u8* screens = Rows(JIWX_SCREENS, sizeof(Hra5_Ka__MxPo_t), 1, 408);
    auto* session = (SyKwi__Smz_t*)Rows(HRZ4_BU_HOST_SESSION, sizeof(SyKwi__Smz_t));
    const bool view = Rows(JIWX_COMMUNICATE_PREFERENCES, 64) != nullptr;
    HostRow = Host(nullptr);
    if (!R || !screens || !session || !view || !HostRow) {
      ADD_FAILURE() << "the screenshot store could not be made";
      return false;
    }
    auto* s = (Hra5_Ka__MxPo_t*)screens;
    s->Display.Width = w;
    s->Display.Height = h;
    session->CurrentScreen = 0;
    HostRow->OutFolders[HOST_FOLDER_PICTURES] = Text(pictures.c_str());
    // The signal record of the request's target: its bytes past the record
    // header cleared, its pixel block in the fixture's pool.
    auto* signal = (JaKo__Ti_t*)StoreFixture::Record(TxVx_Package(SYKWI_RECORDS), 2, TxVx_Index(SYKWI_RECORDS));
    if (!signal) {
      ADD_FAILURE() << "no signal record Tx" << std::hex << SYKWI_RECORDS;
      return false;
    }
    memset((u8*)signal + 104, 0, sizeof(JaKo__Ti_t) - 104);
    TxKo_KuTi(signal, 2)->PoolIndex = 1;
    return true;
  }

  JaKo__Ti_t* Signal() {
    return (JaKo__Ti_t*)StoreFixture::Record(TxVx_Package(SYKWI_RECORDS), 2, TxVx_Index(SYKWI_RECORDS));
  }

  // One frame's capture: prepare, then finish what fired.
  void Frame() {
    u8 area[32];
    u32 kind = 0, flag = 0;
    Hry0_Bri__TxChoKi__WzMo(B, area, &kind, &flag, nullptr);
    if (kind) Hry0_Bri__TxChoKi__WzYy(B, kind, flag, 0);
  }

  // A whole screenshot: the request's cell (63,0), which runs the clone
  // (3,3); the frame that gives the target its buffer; the frame that
  // resumes (3,22), which exports it.
  void Shot() {
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, 63, 0);
    Frame();
    Frame();
  }
};

}  // namespace orvanta_test
