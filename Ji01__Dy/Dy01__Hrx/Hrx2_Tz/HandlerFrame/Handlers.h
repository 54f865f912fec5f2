// Every operation handler family of the record store module, for the one
// table that holds their cells (Hrx5_Ji/VerbTable.cpp) and for whatever calls
// a handler directly. Each family declares its handlers in its own folder.
#pragma once

#include "SystemMenuHandlers.h"
#include "SpeechHandlers.h"
#include "DeviceHandlers.h"
#include "PlaceholderHandlers.h"
#include "ContainerHandlers.h"
#include "PointerHandlers.h"
#include "MarkerHandlers.h"
#include "PageHandlers.h"
#include "SceneHandlers.h"
#include "TimelineHandlers.h"
#include "TypedValueHandlers.h"
#include "CalculatorHandlers.h"
#include "AddHandlers.h"
#include "TypingDialogHandlers.h"
#include "PlacementHandlers.h"
#include "CraftHandlers.h"
#include "DriveHandlers.h"
#include "TextItemHandlers.h"
#include "RecognizerHandlers.h"
#include "MediaHandlers.h"
