// The packages a run of steps without a gate meets (validation, the member
// lookup, the owner, the member's address), each with its incarnation as it
// was before the first step (TxKu__Header::Incarnation). A close and an open
// of a package between two steps would have them mix the package loaded,
// the package closed and the package opened again: a member looked up in
// the catalogue because the type's records were gone, then resolved in the
// new records. After the last step the incarnations are read again; the
// steps' answer stands only when none has changed, and else they answer as
// for a package closed. A lookup of a package not loaded opens it, a change
// the steps made themselves: they are then taken once more, on the package
// they opened (Again).
#pragma once

#include "BoundedLookups.h"
#include "SystemTables.h"
#include "TypeLevels.h"

namespace hrx1_to {

// Packages 0 and 1 are never closed (nor opened again once loaded): steps
// that meet only them meet one incarnation of each.
[[gnu::always_inline]] inline bool Changeable(u32 package) { return package > TxKu__SyKwi_k; }

// Whether `r`'s steps look up a package a close or an open may change: its
// own (lanes 1 to 7) or its type's.
[[gnu::always_inline]] inline bool MayChange(const ToVy* r) {
  const u32 k = r->Brz_NoVy.KiTo_q;
  return (KiTo_KyJy(k) != 0 && Changeable(TxVx_Package(r->TxVx))) ||
         (KiTo_TiJy(k) != Tx_TiJy__JzGre_k && Changeable(TxVx_Package(r->Brz_NoVy.TiNy_wJy)));
}

class Incarnations {
 public:
  // The packages `r`'s steps look up that may change (MayChange).
  [[gnu::always_inline]] explicit Incarnations(const ToVy* r) {
    const u32 k = r->Brz_NoVy.KiTo_q;
    if (KiTo_KyJy(k) != 0) Add(TxVx_Package(r->TxVx));
    if (KiTo_TiJy(k) != Tx_TiJy__JzGre_k) Add(TxVx_Package(r->Brz_NoVy.TiNy_wJy));
  }

  // After the last step: every package as it was before the first.
  bool Same() const {
    for (u32 i = 0; i < n_; ++i)
      if (Now(package_[i]) != count_[i]) return false;
    return !changing_;
  }

 private:
  static constexpr u32 kRoom = 2;
  // 0 for a number past the registry: its steps fail validation.
  static u32 Now(u32 package) {
    const TxKu__Header* h = hrx2_tz::PackageHeader(package);
    return h ? TxKu_Incarnation(h) : 0;
  }
  [[gnu::always_inline]] void Add(u32 package) {
    if (!Changeable(package)) return;
    for (u32 i = 0; i < n_; ++i)
      if (package_[i] == package) return;
    const u32 now = Now(package);
    changing_ = changing_ || (now & 1);  // a close or an open under way
    package_[n_] = package;
    count_[n_++] = now;
  }
  u32 package_[kRoom] = {};
  u32 count_[kRoom] = {};
  u32 n_ = 0;
  bool changing_ = false;
};

// Whether steps whose packages changed under them opened a package
// themselves since `opens` (Hrx2_Tz__TxKu__OpensHere): they are taken again.
inline bool OpenedHere(u32 opens) { return Hrx2_Tz__TxKu__OpensHere() != opens; }

// Steps taken as one: `steps` (true when they answered) runs on one
// incarnation of every package `r` names. Answers its result, or false (as
// for a package closed) when a package changed under it, but once more when
// the change was an open the steps made.
template <class Steps>
[[gnu::always_inline]] inline bool Again(const ToVy* r, Steps steps) {
  if (!MayChange(r)) return steps();
  for (u32 run = 0; run < 2; ++run) {
    const Incarnations seen(r);
    const u32 opens = Hrx2_Tz__TxKu__OpensHere();
    const bool answered = steps();
    if (seen.Same()) return answered;
    if (!OpenedHere(opens)) return false;
  }
  return false;
}

}  // namespace hrx1_to
