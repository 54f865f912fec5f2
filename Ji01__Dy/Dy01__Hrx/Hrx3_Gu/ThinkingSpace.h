// Where the maps take their memory: the brain's thinking space.
#pragma once

#include "Orvanta.h"

void* Hrx3_Gu__SpaceTake(HriKx_v* owner, u32 bytes);
void Hrx3_Gu__SpaceGive(HriKx_v* owner, void* memory, u32 bytes);
