// Containers and visual composition: the shared records of the input side
// (device classes and the intent a device feature stands for). These are
// stored rows of package files, so every offset is asserted.
#pragma once

#include <stddef.h>

#include "Orvanta.h"
#include "RecordStore.h"

// ---------------------------------------------------------------------------
// Device classes. The study's intents keep one group per class in their first
// super-group, so a class is also the index of its group there.

enum MzMo__TraKy : u32 {
  MzMo__TraKy__Synth_k, MzMo__TraKy__Meter_k, MzMo__TraKy__MzBuDru_k, MzMo__TraKy__MzBuDri_Fz_k,
  MzMo__TraKy__MzBuDri_Zx_k, MzMo__TraKy__Tpad_Fz_k, MzMo__TraKy__Tpad_Zx_k, MzMo__TraKy__Joy_k,
  MzMo__TraKy__Wheel_k, MzMo__TraKy__Gamepad_k, MzMo__TraKy__MzPe_k, MzMo__TraKy__Recog_k,
  MzMo__TraKy__MzPo_k, MzMo__TraKy__KaMzGz_k, MzMo__TraKy__Glove_Fz_k, MzMo__TraKy__Glove_Zx_k,
  MzMo__TraKy__Bci_k, MzMo__TraKy__GoMz_k, MzMo__TraKy__Facetrk_k, MzMo__TraKy__Figtrk_k,
  MzMo__TraKy__Handtrk_Fz_k, MzMo__TraKy__Handtrk_Zx_k, MzMo__TraKy__Spctrk_k, MzMo__TraKy__Walktrk_k,
  MzMo__TraKy__MzJoDri_Fz_k, MzMo__TraKy__MzJoDri_Zx_k, MzMo__TraKy__Gauntlet_Fz_k, MzMo__TraKy__Gauntlet_Zx_k,
  MzMo__TraKy__GESTR_Fz_k, MzMo__TraKy__GESTR_Zx_k, MzMo__TraKy__Unk_Z_k, MzMo__TraKy__Unk_W_k,
  MzMo__TraKy__Unk_A_k, MzMo__TraKy__Unk_B_k,
  MzMo__TraKy__Count
};

// ---------------------------------------------------------------------------
// Intent (binding record), item type 375, 36 bytes: a device feature mapped to
// what the user means by it. Unbound (binding 0) until a device whose class
// equals bits 0-6 of ClassFlags and that has more than Channel channels is
// linked; the link writes the binding and the device's value. The input side
// reads the same words under its own names (the aliases).

constexpr u32 MOSZ_INTENT_TYPE = 375;
constexpr u32 MOSZ_INTENT_CLASS_MASK = 0x7F;
// The collection of axis responses the intents name ({k, 27}), without a
// package number: collection 27 of package 0.
constexpr u32 MOSZ_INTENT_AXIS_COLLECTION = 27;

struct MoSz__Intent_t {
  union {
    u32 Binding[2];     // +0 {channel index, the device's channel collection}; 0 until linked
    u32 ChannelRef[2];
  };
  union {
    u32 Axis[2];        // +8 {k, 27}
    u32 Curve[2];       // the response curve {index, collection}
  };
  union {
    u32 Descriptor;     // +16 packed input descriptor
    u32 BindingWord;
  };
  union {
    u32 DeviceValue;    // +20 written from the device when linked
    u32 DeviceIndex;
  };
  u32 ClassFlags;       // +24 bits 0-6 the class required (0 any), 7-9 flags
  u16 Channel;          // +28 the channel on the device
  u16 Second;           // +30 second index
  union {
    f32 Weight;         // +32
    f32 Factor;
  };
};
static_assert(sizeof(MoSz__Intent_t) == 36);
static_assert(offsetof(MoSz__Intent_t, Axis) == 8);
static_assert(offsetof(MoSz__Intent_t, Descriptor) == 16);
static_assert(offsetof(MoSz__Intent_t, DeviceValue) == 20);
static_assert(offsetof(MoSz__Intent_t, ClassFlags) == 24);
static_assert(offsetof(MoSz__Intent_t, Channel) == 28);
static_assert(offsetof(MoSz__Intent_t, Second) == 30);
static_assert(offsetof(MoSz__Intent_t, Weight) == 32);
