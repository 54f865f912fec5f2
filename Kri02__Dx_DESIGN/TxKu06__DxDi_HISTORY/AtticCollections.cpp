// The attic's collections 15 to 35 in creation order: the one table the
// builders create from, so that a name, a size or a capacity is written once.
#include "TxKu06__DxDi_HISTORY.h"

// Works by joining adjacent string literals, so the argument must itself be a quoted literal; a
// named array such as kCha15 would not compile. DXDI_MASKED("Drz__Jx") gives "(( Drz__Jx ) &
// TxVx__TxGeVx__ViBra_qk )". The result is report text only: nothing in it is evaluated, and the
// index really compared is the one handed to Create.
#define DXDI_MASKED(name) "(( " name " ) & TxVx__TxGeVx__ViBra_qk )"
// Expands to three initializers that fill Left, Right and Source, so it has to stand last in a
// row. A row without it writes nullptr, nullptr and the source. The non-null Left is what makes
// Create check the new index; Source reaches the report call either way.
#define DXDI_CHECK(left, right, source) DXDI_MASKED(left), DXDI_MASKED(right), source

namespace {

// Each source name is shared by the rows one builder creates, so those rows must change together
// when a collection moves to another builder.
constexpr char kCha15[] = "Hrx2_Tz__TxKu_Cha15__BriGro";
constexpr char kCha16[] = "Hrx2_Tz__TxKu_Cha16__GeDx";
constexpr char kCha18[] = "Hrx2_Tz__TxKu_Cha18__Jo";
constexpr char kCha19[] = "Hrx2_Tz__TxKu_Cha19__JaTry";
// Description shared by rows 3 and 4, that is collections 18 and 19; editing it changes both.
constexpr char kProjects[] = "Box of Projects.^HxHo";
constexpr char kMotion[] = "HxDe.^HxHo";
constexpr char kSituations[] = "Describing controlling and sensing things in a spacetime simulation.^HxHo";
// Used by the two collections of capacity 0, 30 and 31, which are created without being filled.
constexpr char kCandidates[] = "Recognizer candidates for various objects in various media streams.^HxHo";

}  // namespace

// Position is the key: Create reads row index - 15, so index 18 finds row 3, "Hrx7_Trz_DiWz".
// Several builders pass plain numbers (18, 19, 24, 30 to 35), so a row inserted in the middle
// shifts what they create. Capacity is also the row count CreateFilled hands on with the caller's
// array: collection 23 needs 32 rows of 40 bytes, 1280 in all, and a larger Capacity needs a
// larger array in the builder. The bound is 36 - 15 = 21; a missing row would still compile and
// leave a zeroed last entry.
const DxDi__Collection DxDi__Collections[DXDI_COUNT - DXDI_FIRST] = {
    {"DruSmz", "Computer Dialog", "All the computer talking sessions.^HxHo", 651, 1384, 1,
     DXDI_CHECK("DruSmz__Jx", "DxDi__DruSmz__Jx", kCha15)},
    {"Drz", "Markers", "Box of Interface Markers for saved interaction styles and methods.^HxHo", 678, 432, 8,
     DXDI_CHECK("Drz__Jx", "DxDi__Drz__Jx", kCha15)},
    {"User Picked Infosigns", "User Selections of Infosigns",
     "List of Infosigns that are 'selected' for some User intents.^HxHo", 167, 16, 64,
     DXDI_CHECK("ToVyNi_Jx", "DxDi__ToVyNi__Jx", kCha15)},
    {"Hrx7_Trz_DiWz", "Marquelon Work", kProjects, 418, 32, 8, nullptr, nullptr, kCha15},
    {"Hrx7_Trz_DiTe", "Marquelon Instance", kProjects, 425, 168, 4, nullptr, nullptr, kCha15},
    {"Spawn", "_VaDe", kMotion, 188, 32, 8, DXDI_CHECK("Choreo_Spawn__Jx", "DxDi__Choreo_Spawn__Jx", kCha16)},
    {"Motor", "_VaDe", kMotion, 189, 16, 8, DXDI_CHECK("Choreo_Motor__Jx", "DxDi__Choreo_Motor__Jx", kCha16)},
    {"Tracker", "_VaDe", kMotion, 190, 20, 8, DXDI_CHECK("Choreo_Tracker__Jx", "DxDi__Choreo_Tracker__Jx", kCha16)},
    {"Frustum", "_VaDe", kMotion, 281, 40, 32, DXDI_CHECK("Choreo_Frustum__Jx", "DxDi__Choreo_Frustum__Jx", kCha16)},
    {"Shape Arrangements", "Shape Arrangement Presets", "Methods to arrange a group of things in a given space.^HxHo",
     313, 264, 8, nullptr, nullptr, kCha16},
    {"Standard Situations", "Standard Situations", kSituations, 434, 352, 4,
     DXDI_CHECK("So__WzSx__Jx", "DxDi__So__WzSx__Jx", kCha18)},
    {"Recent Situations", "Most Recent Situations", kSituations, 434, 352, 4,
     DXDI_CHECK("Ye__WzSx__Jx", "DxDi__Ye__WzSx__Jx", kCha18)},
    {"Activity", "Live Activity Skill_Map", "What is happening.^HxHo", 376, 80, 8,
     DXDI_CHECK("MoSz__VeNe__Fe__Jx", "DxDi__MoSz__VeNe__Fe__Jx", kCha18)},
    {"User_Did_It", "Live User Did It History", "What did we just do.^HxHo", 174, 96, 8,
     DXDI_CHECK("KeDz__JiFi__Jx", "DxDi__KeDz__JiFi__Jx", kCha18)},
    {"JaTry_KzDy", "Recognizer Objects Available",
     "Recognizer Knowledge Database that stores a history of recordings from various media streams.^HxHo", 850, 88,
     10, DXDI_CHECK("JaTry_KzDy__Jx", "DxDi__JaTry_KzDy__Jx", kCha19)},
    {"JaTry_NiKrx", "Recognizer Sequences", kCandidates, 851, 64, 0, nullptr, nullptr, kCha19},
    {"JaTry_SeFy", "Recognizer Tracker", kCandidates, 852, 96, 0, nullptr, nullptr, kCha19},
    {"JaTry_JoDi", "Recognizer Scene Matches",
     "JaTry_NiKrx candidates for various objects in various media streams.^HxHo", 853, 40, 4, nullptr, nullptr,
     kCha19},
    {"TryNi__Smz", "Recognizer Session", "Recognizer control presets.^HxHo", 854, 176, 1, nullptr, nullptr, kCha19},
    {"SaVx", "User Numbers", "Box of User made numbers for various experiments.^HxHo", 50, 16, 8, nullptr, nullptr,
     "Hrx2_Tz__TxKu_Cha20__SaVx"},
    {"SaVy", "User Handles", "Box of User requested handles for various ideas.^HxHo", 50, 16, 8, nullptr, nullptr,
     "Hrx2_Tz__TxKu_Cha21__SaVy"},
};

// The dialog row's texts in the order they are made: the two 192-byte texts,
// typed line, transcript and phrase; acknowledgement, the 512-byte text, the
// ten command texts and ten term lines; the phrase copy; the third text; the
// parser's four texts (1360 before 1352).
const DxDi__DialogText DxDi__DialogTexts[DXDI_DIALOG_TEXTS] = {
    {32, 0, 192},    {40, 0, 192},    {16, 0, 65534},  {24, 0, 2048},   {72, 0, 65534},  {88, 1, 512},
    {80, 1, 512},    {552, 1, 512},   {584, 1, 512},   {616, 1, 512},   {648, 1, 512},   {680, 1, 512},
    {712, 1, 512},   {744, 1, 512},   {776, 1, 512},   {808, 1, 512},   {840, 1, 512},   {872, 1, 512},
    {920, 1, 512},   {968, 1, 512},   {1016, 1, 512},  {1064, 1, 512},  {1112, 1, 512},  {1160, 1, 512},
    {1208, 1, 512},  {1256, 1, 512},  {1304, 1, 512},  {120, 1, 512},   {128, 2, 4096},  {1360, 0, 16384},
    {1352, 0, 16384}, {1368, 0, 16384}, {1376, 0, 16384},
};
