// Stand-ins for services of the runtime that have not landed in this module's
// build yet; each is deleted when its owner's function is called instead.
#include <stdlib.h>

#include "ThinkingSpace.h"

// The brain's thinking space: the heap until the runtime's bump allocator is
// reachable from here.
void* Hrx3_Gu__SpaceTake(HriKx_v*, u32 bytes) { return malloc(bytes); }
void Hrx3_Gu__SpaceGive(HriKx_v*, void* memory, u32) { free(memory); }
