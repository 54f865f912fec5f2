// Inside the file module: the checks that keep folder and name texts (which
// come from downloadable packages) inside the system's folders, and the
// path halves of the file operations, run once the request's texts are read.
#pragma once

#include "Hra6_Ku.h"
#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "TextValues.h"

constexpr u32 HRA6_PATH_ROOM = 4096;  // PATH_MAX: a longer text is refused, never cut

// The folder resolved (no link left, no trailing "/") into out when it lies
// inside one of the system's folders; else false, logged.
ORV_API bool Hra6_Ku__FolderInside(HriKx_v* ctx, const char* folder, char* out);
// One path component: not "", ".", "..", no "/", at most `most` bytes, not of
// the file layer's temporaries' form (Hra6_Ku__TempNameIs).
ORV_API bool Hra6_Ku__NameValid(const char* name, u32 most);
// A whole path of a copy or move: its folder inside, its last part a name
// that is not a link; the resolved path goes to out.
ORV_API bool Hra6_Ku__PathInside(HriKx_v* ctx, const char* path, char* out);

ORV_API u32 Hra6_Ku__SuKro__ChzAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* folder,
                                  const char* name);
ORV_API u32 Hra6_Ku__SuKro__TraYaAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* folder,
                                    const char* name);
ORV_API u32 Hra6_Ku__SuKro__ChoAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* from, const char* to);
ORV_API u32 Hra6_Ku__Tra_ChyGeAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* from, const char* to);
ORV_API u32 Hra6_Ku__SuKro__ChxSpoAt(HriKx_v* ctx, Hra6_Ku__FileRequest* request, const char* folder,
                                     const char* name);

// Opens what a create of name in folder (its descriptor, resolved path in
// path) writes (CreateTarget.cpp): a link at the name followed while it
// leads inside the system's folders (*folder and path then the target's
// folder, the old descriptor closed), its name into target (most + 1 bytes).
// The descriptor of a temporary that replaces the file at the commit (with
// TempCreate's *tag), or of the file itself truncated, to be written in
// place (*tag HRA6_TAG_IN_PLACE); -1 with errno for a name the create
// refuses: a link leading elsewhere (ELOOP), a folder (EISDIR), anything
// else not a plain file (EINVAL), a file "wb" could not open.
ORV_API int Hra6_Ku__CreateOpen(HriKx_v* ctx, int* folder, char* path, const char* name, u32 most, char* target,
                                u32* tag);

// The request text as UTF-8 in a buffer of HRA6_PATH_ROOM + 1 bytes; false
// when it does not fit (it would have been cut).
ORV_API bool Hra6_Ku__RequestText(HriKx_v* ctx, u64 text, char* out);

// One operation on a request: its record, held under the file box's shared
// gate and its own exclusive gate from Begin to End.
struct Hra6_Ku__FileOp {
  HriKx_v* Ctx;
  Hra6_Ku__FileRequest* Request;
  Hra6_Ku__TaKro_t* Record;
  YxToGate* Gate;
  u32 Brain;
};
// Finds (with make: gets or makes) the request's record and holds it; false
// when there is none.
ORV_API bool Hra6_Ku__FileOpBegin(Hra6_Ku__FileOp* op, HriKx_v* ctx, Hra6_Ku__FileRequest* request, bool make);
// Stores the result (previous result, last result) while the record is held,
// lets it go, sets the brain status; answers the result.
ORV_API u32 Hra6_Ku__FileOpEnd(Hra6_Ku__FileOp* op, u32 result);
// Lets the record go storing nothing.
ORV_API void Hra6_Ku__FileOpLeave(Hra6_Ku__FileOp* op);
// For tests: when set, called right after an operation let go of the box's
// gate.
ORV_API void (*Hra6_Ku__FileOpLetGo)(const Hra6_Ku__FileRequest* request);
// 22 for a request without record, stored only when asked (create, open).
ORV_API u32 Hra6_Ku__FileOpNone(Hra6_Ku__FileOp* op, bool store);
// Drops the file being created under the request, if any (its stream
// closed, its temporary removed, the old file kept), as the operations do:
// under the record's gate, storing no result. Another brain than its writer
// dropping it, the writer learns it at its next write, Whole or close.
// 0, or 22 when the record could not be held (there is none, or the wait
// for the box gave up in the shut-down's phase): nothing was dropped.
ORV_API u32 Hra6_Ku__FileDrop(HriKx_v* ctx, Hra6_Ku__FileRequest* request);
// The same on a record held by an operation of brain (a plain stream is
// closed); the drop a delete, a failed write or a close makes.
ORV_API void Hra6_Ku__RecordDrop(Hra6_Ku__TaKro_t* record, u32 brain);
