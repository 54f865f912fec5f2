// Readable names of SDL values for the host's log lines.
#include "Hrz4_Bu.h"

namespace {

// Turns a category and a number into fixed English text for log lines. Each row of kNames ties one
// such pair to its text, and Hrz4_Bu__SdlEnumName scans the rows for an exact match on both. When
// no row fits, it answers with that category's text from kOther, or with one general text when the
// category itself is out of range, so a caller gets a printable string for every input. The tables
// are constant and the look-up keeps no state, so calls need no order and no lock, which matters
// because the log callback may run on SDL's own threads.
struct SdlName {
  // Half of the key, since the same number occurs in several categories: value 1 is "ERROR" in 0,
  // "Light" in 14 and "Left Y" in 15. It also indexes kOther, so a row's category has to stay
  // below that array's length: the range check turns a larger one away before the rows are read,
  // and such a row could never be found.
  u32 Category;
  // Signed and compared exactly, never as a range or a bit mask. The sign is needed by the row
  // {15, -1}: a look-up of -1 there finds "invalid", while -2 has no row and ends at "Axis
  // Unknown".
  i64 Value;
  // Points to a string literal, which lives as long as the program. The text is returned as it
  // stands: "data1" and "data2" in the display and window rows are plain words that nothing here
  // replaces with an event's numbers.
  const char* Text;
};

// Category 0 log categories, 1 application/display events, 2 window events,
// 3 keyboard, 4 mouse, 5 joystick and gamepad, 6 touch, 7 clipboard, 8 drop,
// 9 audio devices, 10 sensors, 11 pens, 12 cameras, 13 sandbox kinds,
// 14 system themes, 15 gamepad axes, 16 gamepad buttons, 17 colour primaries,
// 18 display orientations.
constexpr SdlName kNames[] = {
    {0, 0, "APPLICATION"}, {0, 1, "ERROR"}, {0, 2, "ASSERT"}, {0, 3, "SYSTEM"}, {0, 4, "AUDIO"},
    {0, 5, "VIDEO"}, {0, 6, "RENDER"}, {0, 7, "INPUT"}, {0, 8, "TEST"},

    {1, 0x100, "User Requested Quit"},
    {1, 0x101, "The application is being terminated by the OS (iOS applicationWillTerminate, Android onDestroy)"},
    {1, 0x102, "The application is low on memory, free memory if possible (iOS applicationDidReceiveMemoryWarning, Android onTrimMemory)"},
    {1, 0x103, "The application is about to enter the background (iOS applicationWillResignActive, Android onPause)"},
    {1, 0x104, "The application did enter the background and may not get CPU for some time (iOS applicationDidEnterBackground, Android onPause)"},
    {1, 0x105, "The application is about to enter the foreground (iOS applicationWillEnterForeground, Android onResume)"},
    {1, 0x106, "The application is now interactive (iOS applicationDidBecomeActive, Android onResume)"},
    {1, 0x107, "The user's locale preferences have changed."},
    {1, 0x108, "The system theme changed"},
    {1, 0x151, "Display orientation has changed to data1"},
    {1, 0x152, "Display has been added to the system"},
    {1, 0x153, "Display has been removed from the system"},
    {1, 0x154, "Display has changed position"},
    {1, 0x155, "Display has changed desktop mode"},
    {1, 0x156, "Display has changed current mode"},
    {1, 0x157, "Display has changed content scale"},

    {2, 0x202, "Window Shown"},
    {2, 0x203, "Window has been hidden"},
    {2, 0x204, "Window has been exposed and should be redrawn"},
    {2, 0x205, "Window has been moved to data1, data2"},
    {2, 0x206, "Window has been resized to data1xdata2"},
    {2, 0x207, "The pixel size of the window has changed to data1xdata2"},
    {2, 0x208, "The pixel size of a Metal view associated with the window has changed"},
    {2, 0x209, "Window has been minimized"},
    {2, 0x20A, "Window has been maximized"},
    {2, 0x20B, "Window has been restored to normal size and position"},
    {2, 0x20C, "Window has gained mouse focus"},
    {2, 0x20D, "Window has lost mouse focus"},
    {2, 0x20E, "Window has gained keyboard focus"},
    {2, 0x20F, "Window has lost keyboard focus"},
    {2, 0x210, "The window manager requests that the window be closed"},
    {2, 0x211, "Window had a hit test that wasn't normal"},
    {2, 0x212, "The ICC profile of the window's display has changed"},
    {2, 0x213, "Window has been moved to display data1"},
    {2, 0x214, "Window display scale has been changed"},
    {2, 0x215, "The window safe area has been changed"},
    {2, 0x216, "The window has been occluded"},
    {2, 0x217, "The window has entered fullscreen mode"},
    {2, 0x218, "The window has left fullscreen mode"},
    {2, 0x219, "The window with the associated ID is being or has been destroyed"},
    {2, 0x21A, "Window HDR properties have changed"},

    {3, 0x300, "Key pressed"},
    {3, 0x301, "Key released"},
    {3, 0x302, "Keyboard text editing (composition)"},
    {3, 0x303, "Keyboard text input"},
    {3, 0x304, "Keymap changed due to a system event such as an input language or keyboard layout change"},
    {3, 0x305, "A new keyboard has been inserted into the system"},
    {3, 0x306, "A keyboard has been removed"},

    {4, 0x400, "Mouse moved"},
    {4, 0x401, "Mouse button pressed"},
    {4, 0x402, "Mouse button released"},
    {4, 0x403, "Mouse wheel motion"},
    {4, 0x404, "A new mouse has been inserted into the system"},
    {4, 0x405, "A mouse has been removed"},

    {5, 0x600, "Joystick axis motion"},
    {5, 0x601, "Joystick trackball motion"},
    {5, 0x602, "Joystick hat position change"},
    {5, 0x603, "Joystick button pressed"},
    {5, 0x604, "Joystick button released"},
    {5, 0x605, "A new joystick has been inserted into the system"},
    {5, 0x606, "An opened joystick has been removed"},
    {5, 0x607, "Joystick battery level change"},
    {5, 0x608, "Joystick update is complete"},
    {5, 0x650, "Gamepad axis motion"},
    {5, 0x651, "Gamepad button pressed"},
    {5, 0x652, "Gamepad button released"},
    {5, 0x653, "A new gamepad has been inserted into the system"},
    {5, 0x654, "A gamepad has been removed"},
    {5, 0x655, "The gamepad mapping was updated"},
    {5, 0x656, "Gamepad touchpad was touched"},
    {5, 0x657, "Gamepad touchpad finger was moved"},
    {5, 0x658, "Gamepad touchpad finger was lifted"},
    {5, 0x659, "Gamepad sensor was updated"},
    {5, 0x65A, "Gamepad update is complete"},
    {5, 0x65B, "Gamepad Steam handle has changed"},

    {6, 0x700, "Touch Down"}, {6, 0x701, "Touch Up"}, {6, 0x702, "Touch Slide"},

    {7, 0x900, "The clipboard or primary selection changed"},

    {8, 0x1000, "The system requests a file open"},
    {8, 0x1001, "text/plain drag-and-drop event"},
    {8, 0x1002, "A new set of drops is beginning"},
    {8, 0x1003, "Current set of drops is now complete"},
    {8, 0x1004, "Position while moving over the window"},

    {9, 0x1100, "A new audio device is available"},
    {9, 0x1101, "An audio device has been removed."},
    {9, 0x1102, "An audio device's format has been changed by the system."},

    {10, 0x1200, "Sensor was updated"},

    {11, 0x1300, "Pressure-sensitive pen has become available"},
    {11, 0x1301, "Pressure-sensitive pen has become unavailable"},
    {11, 0x1302, "Pressure-sensitive pen touched drawing surface"},
    {11, 0x1303, "Pressure-sensitive pen stopped touching drawing surface"},
    {11, 0x1304, "Pressure-sensitive pen button pressed"},

    {12, 0x1400, "A new camera device is available"},
    {12, 0x1401, "A camera device has been removed."},
    {12, 0x1402, "A camera device has been approved for use by the user."},
    {12, 0x1403, "A camera device has been denied for use by the user."},

    {13, 0, "None"}, {13, 1, "Unknown"}, {13, 2, "Flatpack"}, {13, 3, "Snap"},

    {14, 1, "Light"}, {14, 2, "Dark"},

    {15, -1, "invalid"}, {15, 0, "Left X"}, {15, 1, "Left Y"}, {15, 2, "Right X"}, {15, 3, "Right Y"},
    {15, 4, "Left_trigger"}, {15, 5, "Right_trigger"},

    {16, 0, "South (Bottom face button (e.g. Xbox A button) )"},
    {16, 1, "East (Right face button (e.g. Xbox B button) )"},
    {16, 2, "West (Left face button (e.g. Xbox X button) )"},
    {16, 3, "Nnorth (Top face button (e.g. Xbox Y button) )"},
    {16, 4, "Back"}, {16, 5, "Guide"}, {16, 6, "Start"}, {16, 7, "Left_stick"}, {16, 8, "Right_stick"},
    {16, 9, "Left_shoulder"}, {16, 10, "Right_shoulder"}, {16, 11, "Dpad_up"}, {16, 12, "Dpad_down"},
    {16, 13, "Dpad_left"}, {16, 14, "Dpad_right"},
    {16, 15, "Additional button (e.g. Xbox Series X share button, PS5 microphone button, Nintendo Switch Pro capture button)"},
    {16, 16, "Upper or primary paddle, under your right hand (e.g. Xbox Elite paddle P1)"},
    {16, 17, "Upper or primary paddle, under your left hand (e.g. Xbox Elite paddle P3)"},
    {16, 18, "Lower or secondary paddle, under your right hand (e.g. Xbox Elite paddle P2)"},
    {16, 19, "Lower or secondary paddle, under your left hand (e.g. Xbox Elite paddle P4)"},
    {16, 20, "PS4/PS5 touchpad button"},
    {16, 21, "Btn #2"}, {16, 22, "Btn #3"}, {16, 23, "Btn #4"}, {16, 24, "Btn #5"}, {16, 25, "Btn #6"},

    {17, 1, "sRGB (BT709)"}, {17, 6, "Film (BT601)"}, {17, 9, "HDR10 (BT2020)"}, {17, 12, "DCI P3 (SMPTE EG 432-1"},

    {18, 1, "Landscape"}, {18, 2, "Landscape (Flipped)"}, {18, 3, "Portrait"}, {18, 4, "Portrait (Flipped)"},
};

// The answers for a known category with an unlisted value, indexed directly by category, so the
// order must follow the category numbers: 14 with value 0 has no row and gives entry 14, "System
// Tint Theme Unknown". A new category needs its rows, an entry at its own index here and a larger
// length. The length is written out, so raising it without adding the text still compiles and
// leaves a null pointer, which the look-up would then return.
constexpr const char* kOther[19] = {
    "Unknown",
    "App or Display Event Unknown",
    "Window Event Unknown",
    "Keyboard Event Unknown",
    "Mouse Event Unknown",
    "Controller Event Unknown",
    "Touch Event Unknown",
    "Clipboard Event Unknown",
    "Drag & Drop Event Unknown",
    "Audio Device Event Unknown",
    "Sensor Event Unknown",
    "Drawing Tablet Event Unknown",
    "Camera Event Unknown",
    "Unspecified",
    "System Tint Theme Unknown",
    "Axis Unknown",
    "Controller Button Unknown",
    "Screen Color Range Unknown",
    "Screen Orientation Unknown",
};

}  // namespace

// The returned pointer is never null as the tables stand, and the caller must not free it or write
// through it. Both arguments have to fit together, because a value is looked for in its own
// category only: (2, 0x202) gives "Window Shown", but (1, 0x202) gives "App or Display Event
// Unknown".
const char* Hrz4_Bu__SdlEnumName(u32 category, i64 value) {
  // The division gives the number of entries, 19, so categories 0 to 18 pass and 19 is the first
  // one refused. This must come before the final return, which indexes kOther without another
  // check. As category is unsigned, a negative number converted to it becomes very large and is
  // refused here too.
  if (category >= sizeof kOther / sizeof kOther[0]) return "Quality Unknown";
  // The first matching row wins, so a second row with the same category and value would compile
  // but never be seen. The scan relies on no sorting, and rows may be added anywhere in the table.
  // A miss costs a pass over every row.
  for (const SdlName& n : kNames)
    if (n.Category == category && n.Value == value) return n.Text;
  // Reached only with a category below 19 and a value without a row, for example (17, 2), which
  // gives "Screen Color Range Unknown". The number itself is not part of the text, so a caller
  // that needs to see it has to log it separately.
  return kOther[category];
}
