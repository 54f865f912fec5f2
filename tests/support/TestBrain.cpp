/*
 * Sets up a brain context on buffers the object owns, and installs a one-row package registry when
 * the process has none. A later TestBrain finds that registry and borrows it, so the one that
 * installed it must outlive the others.
 */
#include "TestBrain.h"

#include "Hrz5_Ki.h"

namespace orvanta_test {

TestBrain::TestBrain(u32 brain_number, u16 next_free, u16 base)
    : Frames(8), Slots(65536), DataArea(kThinkingSpaceSize) {
  Hri1_Sz__HriKx__Ya(&Ctx, brain_number);
  Ctx.TopicFrame = &Frames[1];
  Ctx.Slots = Slots.data();
  Ctx.DataArea = DataArea.data();
  Frames[0].NextFree = base;
  Frames[1].NextFree = next_free;
  if (!SyKi_l.PackageRegistry) {
    // Blocks keep a 48-byte header in front of their elements.
    RegistryRows.assign(KUTI_HEADER_BYTES + sizeof(TxKu__Header), 0);
    NoCollections.assign(KUTI_HEADER_BYTES + sizeof(JxKo__Ti_t), 0);
    KuTi& rows = Registry.JxKz_KuTi;
    rows.ElementSize = sizeof(TxKu__Header);
    rows.Most = rows.Fo = rows.HrxKuHi = 1;
    rows.Data = RegistryRows.data() + KUTI_HEADER_BYTES;
    TxKu__Header* package0 = (TxKu__Header*)rows.Data;
    package0->Version = TXKU_VERSION;
    // Most and Fo keep the zeros of the fill above, so the collection block has an address but
    // counts no records.
    package0->Collections.ElementSize = sizeof(JxKo__Ti_t);
    package0->Collections.Data = NoCollections.data() + KUTI_HEADER_BYTES;
    SyKi_l.PackageRegistry = &Registry;
    KuTi__Changed();  // a registry replaced: nothing kept of the earlier one may be used
    OwnsRegistry = true;
  }
}

TestBrain::~TestBrain() {
  // A registry that a test installed in the meantime stays; only a pointer to this object's own
  // member is cleared.
  if (OwnsRegistry && SyKi_l.PackageRegistry == &Registry) SyKi_l.PackageRegistry = nullptr;
  Hri1_Sz__HriKx__Yi(&Ctx);
}

}  // namespace orvanta_test
