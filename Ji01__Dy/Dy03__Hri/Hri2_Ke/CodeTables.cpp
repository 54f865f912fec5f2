// The names the parser's codes print as. Texts are kept as stored, odd
// spellings and blanks included: other texts are matched against them.
#include "Hri2_Ke.h"

// The code is the index, so an entry's position is its meaning: inserting one in the middle would
// rename every later kind. Entry 0 doubles as the name for unknown kinds.
const char* const KAL__IDEA_TYPE_vvutf8[24] = {
    "_???_", "Text", "Number", "Decoration", "Condition", "Result", "Equation", "Container",
    "Panel", "Padding", "Divider", "Connector", "Time_Clock", "Time_Duration", "Time_Left", "Button",
    "Switch", "Slider", "Dial", "Sensor", "Browser", "Import", "Sum", "RESERVED"};

// Models are 0-11; the last entry only closes the table.
const char* const KAL__MODEL_TYPE_vvutf8[13] = {"Frame", "Print", "Picture", "Adaptor", "Graphic",
                                                "Background", "Energy", "Camera", "Stamps", "Lines",
                                                "Brush", "Hologram", "RESERVED"};

// A grid of a by b (1-4 each) sits at 14 + 4(a - 1) + (b - 1).
const char* const KAL__LAYOUT_TYPE_vvutf8[33] = {
    "HIDDEN", "Fill-All", "Overlay", "Header", "Body", "Menu Bar", "Menu Item", "Title",
    "TextLine", "SquareBox", "WideBox", "XtraWideBox", "Divider", "Connector", "Grid 1x1", "Grid 1x2",
    "Grid 1x3", "Grid 1x4", "Grid 2x1", "Grid 2x2", "Grid 2x3", "Grid 2x4", "Grid 3x1", "Grid 3x2",
    "Grid 3x3", "Grid 3x4", "Grid 4x1", "Grid 4x2", "Grid 4x3", "Grid 4x4", "Grid 5x5", "Grid 6x6",
    "RESERVED"};

// Long and short spellings run in step: size 3 is "Large" here and "LG" in the next table.
const char* const KAL__GyDe_vvutf8[6] = {"Tiny", "Small", "Med", "Large", "XtraLg", "Huge"};
const char* const KAL__GyHu_vvutf8[6] = {"XS", "SM", "MD", "LG", "XL", "XXL"};

// Same order as Kal__WordKind, so the two must change together: KAL_WK_VERB is 8 and prints
// "Verb".
const char* const KAL__PyTra_vvutf8[14] = {" ",     "Name;",   "Number;", "Custom_Type", "Size",
                                           "Layout", "Copy",    "Model",   "Verb",        "Subject",
                                           "Object", "Value",   "Indirect Obj", "Run Line"};

// Paired with the short signs below: comparison 4 is "Greater or Equal than" here and ">=" there.
const char* const KAL__CMP_JyHi_vvutf8[7] = {"Equal to",           "Not Equal to",          "Greater than",
                                             "Lesser than",        "Greater or Equal than", "Lesser or Equal than ",
                                             "RESERVED"};
const char* const KAL__CMP_JyHu_vvutf8[7] = {"Eq", "!Not", ">", "<", ">=", "<=", "RESERVED"};

// Placeholder names such as "OP_XX" hold their positions so that later codes keep theirs: 41 is
// "Add", 52 "Report_Error". Near twins are separate verbs, as "Added" is 10.
const char* const KAL__VERB_vvutf8[53] = {
    "(info)", "UNEXPECTED", "UNEXPECTED", "Consider", "Copy", "Swap", "Negate", "Cleared",
    "Add One", " Subtract One", "Added", "Subtracted", "Mulitplied", "Divided", "Powered", "Log",
    "Sqrt", "1/x", "Sin", "Cos", "Tan", "Digiting", "Clear Sums", "Find Max",
    "Find Sum", "If Greater", "If Same", "If Less", "Do At Time", "Do If Rules", "Speak", "Play Sound",
    "OP_XX", "Op_YY", "Style Greenscreen", "Style Sketchify", "Themify", "Cycle", "Restart_Clock",
    "Toggle_Play_or_Pause", "Change", "Add", "Drag", "Reveal", "Conceal", "OP_AA", "Sum",
    "Compound", "OP_DD", "OP_EE", "OP_FF", "OP_GG", "Report_Error"};

// Entry 23, "RESERVED", is never answered: 23 and up give entry 0. The parameter is unsigned, so a
// negative code arrives as a large number and ends there too.
const char* KAL__IdeaName(u32 kind) { return kind > 22 ? KAL__IDEA_TYPE_vvutf8[0] : KAL__IDEA_TYPE_vvutf8[kind]; }

// Samples are typed and the typed text is read back through this one view, so both directions
// agree on the format.
const Hre7_Me__TextView KAL__TextView = {{0x1C01, 0xC01}, {0, 0x2000000000ull, 13}};
