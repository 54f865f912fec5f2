// The channels of the fourteen default experiences and the experiences
// themselves. The texts and the Broadcast Bank items are fixed data; the
// references they become carry the study package's base, so the rows the
// loaders read are filled at run time from these tables.
#include <string.h>

#include "ModelBanks.h"
#include "TxKu04__DxSa_SELF.h"

namespace {

// One channel as fixed data, free of the package base: three texts and four Broadcast Bank row
// numbers. HriKu__Rows turns the numbers into element references once the base is known, so a
// change to the bank's row order changes what these entries point at. In that bank, row r of a
// family stands for container 118 + r, except the family's opening row, which stands for container
// 0.
struct Channel {
  const char* Short;
  const char* Title;
  const char* Description;
  u16 Items[4];  // Broadcast Bank rows: world, interface, device, marker
};

// Each of these comes one past its family's opening row (153 and 169), so they stand for
// containers 272 and 288.
constexpr u16 kDevice = 154, kMarker = 170;
// Used by the ten experiences that have no list of their own. Its one row keeps their decks from
// being empty, which matters because BriDz__Rows points each experience at element 0 of its
// channel collection.
constexpr Channel kPlaceholder{"Cha", "?", "? Channel^HxHo", {20, 89, kDevice, kMarker}};

// The interface row runs from 73 to 80 in channel order. An entry's position here is the position
// HriKu__Rows gives it in its output, so moving an entry moves the channel.
constexpr Channel kSafezone[] = {
    {"A00", "About Quillent", "Details on version, limitations, notes, etc.^HxHo", {23, 73, kDevice, kMarker}},
    {"A01", "Examine Computer", "Details on host computer and attached devices^HxHo", {23, 74, kDevice, kMarker}},
    {"A02", "Examine Network", "Details on network connections^HxHo", {23, 75, kDevice, kMarker}},
    {"A03", "About User", "Details on the logged in user^HxHo", {23, 76, kDevice, kMarker}},
    {"A04", "Preferences", "Details on configuring the experience^HxHo", {23, 77, kDevice, kMarker}},
    {"A05", "Get Help", "Attempt to resolve issues^HxHo", {23, 78, kDevice, kMarker}},
    {"A06", "Create a Report File", "Generate a Report^HxHo", {23, 79, kDevice, kMarker}},
    {"A07", "Provide Feedback", "Provide Anonymous Feedback^HxHo", {23, 80, kDevice, kMarker}},
};

// The last two entries use interface row 41, the opening row of that family, and so stand for
// container 0 rather than for a numbered channel container.
constexpr Channel kMaker[] = {
    {"E00", "Exhibit", "Welcome to quillent.^3Lobby to begin any quillent activities^HxHo", {20, 66, kDevice, kMarker}},
    {"E01", "Explain", "Learn more about quillent and what you can do^HxHo", {18, 67, kDevice, kMarker}},
    {"E02", "Enter", "Enter an existing Experience^HxHo", {23, 68, kDevice, kMarker}},
    {"E03", "Edit", "Edit an Experience^HxHo", {25, 69, kDevice, kMarker}},
    {"E04", "Explore", "Broadly Explore available Experiences^HxHo", {19, 70, kDevice, kMarker}},
    {"E05", "Examine", "Narrowly Examine fine details^HxHo", {20, 71, kDevice, kMarker}},
    {"E06", "Emergency", "Provide Help, Feedback, and Testing^HxHo", {20, 41, kDevice, kMarker}},
    {"E07", "Exit", "Leave with Cleanup Conditions^HxHo", {20, 41, kDevice, kMarker}},
};

// A slide deck: each description is its lines, each ended by a line feed,
// then the closing mark. Trailing blanks and spellings are the slides' own.
constexpr u16 kSlide[4] = {2, 149, 153, kMarker};
// Sixteen entries, the longest deck, so HRI_KU_MOST_ROWS can't be less than 16. Slides take their
// rows from kSlide unless they need another: SDF01, SDF04 and SDF15 name their own interface rows,
// SDF15 also its world row, and SDF00 uses kDevice. Row 153 in kSlide is the device family's
// opening row, on container 0.
constexpr Channel kExaminer[] = {
    {"SDF00", "#1.0 WELCOME",
     "Subtitle\n\nContents:\n* 1.0 DEFINE: !\n* 2.0 GAINS: \n* 3.0 ISSUES: \n* 4.0 FUTURE: \n^HxHo",
     {kSlide[0], kSlide[1], kDevice, kMarker}},
    {"SDF01", "#1.1 TODAY'S DEMO",
     "* Mac M1 Laptop using GLSL v3.0\n* Mobile-Friendly Tech\n* Single Shader Solution (~1500 lines)\n"
     "* Using libChromium & Cameras for Inputs\n^HxHo",
     {kSlide[0], 151, kSlide[2], kMarker}},
    {"SDF02", "#1.2 TRENDS",
     "* Distance Fields (DF) growing in popularity\n* Used in UE4 AO, UE5's Lumen, & more\n"
     "* Useful technique to obtain sums in space, such as visibilty\n* Rasterizing is still fastest for a scene\n"
     "* Raytracing has pros/cons\n* DF offer an alternative\n^HxHo",
     {kSlide[0], kSlide[1], kSlide[2], kMarker}},
    {"SDF03", "#1.3 BASICS",
     "* DF's provide a metric for proximity to a shape \n* Distance metrics can be non-euclidean or fractal\n"
     "* Cone Marching is one method to find 'nearest' elements\n"
     "* Shadows, light, and sculpting all come via sums of nearests\n"
     "* Can be built with 2D or 3D images or functions\n^HxHo",
     {kSlide[0], kSlide[1], kSlide[2], kMarker}},
    {"SDF04", "#2.0 INDIE-POSSIBLE",
     "* Production is possible w/o massive art team\n* Hand-drawn or live cameras are possible\n"
     "* Scenes are small text files with fast upload\n* Models can be Images or Volumes\n"
     "* Custom Art Styles emerge with post processing\n^HxHo",
     {kSlide[0], 152, kSlide[2], kMarker}},
    {"SDF05", "#2.1 LIGHT",
     "* DF's provide reflect/refract natively in marching\n* Shadows are easily soft or stylized based on march\n"
     "* Unlike Trimesh, always filled (no cracks, tho aliasing!)\n* No Rasterized Stairstep Edges\n"
     "* Always enclosed in a field\n^HxHo",
     {kSlide[0], kSlide[1], kSlide[2], kMarker}},
    {"SDF06", "#2.2 PHYSICS",
     "* Distance Cone delivers collision contacts\n"
     "* Field Data can derive Inertial Tensor and frame for mass distribution \n"
     "* Skeletons/Rigs are independent of render shape \n"
     "* Deformation is low cost to recompute for physical changes\n"
     "* However, complex articulated shapes remain un-demo'd\n^HxHo",
     {kSlide[0], kSlide[1], kSlide[2], kMarker}},
    {"SDF07", "#2.3 XR & LIVE-DATA",
     "* Allows building with Realwolrd/live-data\n* Useful for XR (Augmented or Virtual Reality Collaboration)\n"
     "* Unplanned Additions are welcome\n* Consider Pokemon Go w/ Living Statues\n"
     "* Precision Tolerant Placement since DF, not exact\n^HxHo",
     {kSlide[0], kSlide[1], kSlide[2], kMarker}},
    {"SDF08", "#3.0 ALIASING",
     "* Surface details need derivatives to reduce flicker\n* Volumes need resolution to avoid blobby\n"
     "* Nearest hits often create slices which need a fix\n* Far Fields, if separated, might not seam perfectly\n"
     "* Hard problems to fix\n^HxHo",
     {kSlide[0], kSlide[1], kSlide[2], kMarker}},
    {"SDF09", "#3.1 CACHE",
     "* GPU designs are very local-cache dependent\n* Misses can be huge penalties\n"
     "* BVHs and other approaches do not solve Incoherent jumps\n* Ray Tracing Hardware offers hope\n"
     "* Sorting & Bundling Cones might help but doesn't guarantee scaling\n^HxHo",
     {kSlide[0], kSlide[1], kSlide[2], kMarker}},
    {"SDF10", "# 3.2 TOOLS",
     "* Unlike Triangles, not much for pro-tools or support\n"
     "* Animation is a tricky art and is heavily tool supported\n"
     "* Joints never crack but keeping elbow shapes is a new problem\n"
     "* Motion Capture is increasingly easy and hi-fidelity but not for DFs yet\n"
     "* Destruction requires volumes, which cost memory\n^HxHo",
     {kSlide[0], kSlide[1], kSlide[2], kMarker}},
    {"SDF11", "# 3.3 MODELING",
     "* Some shapes do not lend well to DFs\n* Chains or interlocked physically-colliding shapes are unclear\n"
     "* Accumulation of substance works well in a Container\n* However splashing fluid or mud is undefined\n"
     "* Hair, grass, & gas however, work well\n^HxHo",
     {kSlide[0], kSlide[1], kSlide[2], kMarker}},
    {"SDF12", "# 4.0 SCENE SOURCES",
     "* Neural Networks for training, mixing, and inference\n* Photogrammetry and point-cloud conversions\n"
     "* Medical Scans for Volumetrics\n* Traditional Triangle Mesh Conversion possible\n"
     "* At various LoD resolutions\n^HxHo",
     {kSlide[0], kSlide[1], kSlide[2], kMarker}},
    {"SDF13", "#4.1 ZONES",
     "* Need to solve optimal Cone Marching Navigation\n* BVHs work for rapid changes but not a silver bullet\n"
     "* k-DOPs have appeal but are slow to update\n"
     "* 4D Projection might hold the answer using additional metric\n* Level of Detail could be near infinite\n"
     "^HxHo",
     {kSlide[0], kSlide[1], kSlide[2], kMarker}},
    {"SDF14", "#4.2LIGHTS",
     "* How to handle a huge number of moving colored lights\n* Consider 1,000s fireflies with film projectors\n"
     "* Could model as fields of luminance as 1 pass\n* Similar to a G-Buffer gather but for a sparse volume\n"
     "* Non-linear light flow is also possible here\n^HxHo",
     {kSlide[0], kSlide[1], kSlide[2], kMarker}},
    {"SDF15", "#4.3 Farewell",
     "* Huge thanks for listening\n* Thanks to everyone who wrote the shaders and code shown today\n"
     "* Credit to libChromium, libPNG, libJPEG, and ZStd for Libraries.* Until next time...\n^HxHo",
     {38, 150, kSlide[2], kMarker}},
};

// World row 1 is its family's opening row, on container 0; of the four bank rows just the
// interface one changes, from 81 to 88.
constexpr Channel kDesign[] = {
    {"I0", "Home Channel", "Welcome to Brelloxa.^3^HxHo", {1, 81, kDevice, kMarker}},
    {"I1", "Source Channel", "Source Media.^3^HxHo", {1, 82, kDevice, kMarker}},
    {"I2", "Fullscreen", "Fullscreen Media.^3^HxHo", {1, 83, kDevice, kMarker}},
    {"I3", "1st Ingredient Channel", "Select Imagine.^3^HxHo", {1, 84, kDevice, kMarker}},
    {"I4", "2nd Ingredient Channel", "Select Presentation.^3^HxHo", {1, 85, kDevice, kMarker}},
    {"I5", "Camera Channel", "Select Camera.^3^HxHo", {1, 86, kDevice, kMarker}},
    {"I6", "Edit Home Channel", "Home plus Settings.^3^HxHo", {1, 87, kDevice, kMarker}},
    {"I7", "Web Channel", "Select Webpage.^3^HxHo", {1, 88, kDevice, kMarker}},
};

// A table and its length, so that lists of different sizes fit in one array. It owns nothing: Rows
// points at constants that live as long as the program.
struct Deck {
  const Channel* Rows;
  u32 Count;
};
// Takes the length from the array type, so a channel added to a table reaches the deck's count by
// itself and is then seen by the static_asserts below.
template <u32 N>
constexpr Deck Of(const Channel (&rows)[N]) {
  return Deck{rows, N};
}
// A lone Channel is not an array, so Of can't take it and the count is written by hand.
constexpr Deck kPlaceholders{&kPlaceholder, 1};

// Channel collection 119 + i belongs to experience i.
constexpr Deck kDecks[BRIDZ_EXPERIENCES] = {
    kPlaceholders, Of(kSafezone),  kPlaceholders, Of(kMaker),     Of(kExaminer), kPlaceholders, kPlaceholders,
    kPlaceholders, kPlaceholders,  Of(kDesign),   kPlaceholders, kPlaceholders, kPlaceholders, kPlaceholders,
};
// A shared deck counts once for each experience that uses it: ten placeholders, three lists of 8
// and one of 16 give 10 + 24 + 16 = 50.
constexpr u32 Channels() {
  u32 n = 0;
  for (const Deck& d : kDecks) n += d.Count;
  return n;
}
static_assert(Channels() == HRI_KU_CHANNELS);
// Tests each deck by itself, because HriKu__Rows writes one deck per call and doesn't check the
// room in the caller's array. A deck of exactly HRI_KU_MOST_ROWS rows still fits.
constexpr bool DecksFit() {
  for (const Deck& d : kDecks)
    if (d.Count > HRI_KU_MOST_ROWS) return false;
  return true;
}
static_assert(DecksFit(), "the step fills one deck at a time into HRI_KU_MOST_ROWS rows");

struct Experience {
  const char* Short;
  const char* Title;
  const char* Description;
};
constexpr const char* kVideoGame = "Curated science fiction video game experience.^HxHo";
// The index identifies the experience: entry i is element i of collection 133 and has its channels
// in kDecks[i], so both tables must keep the same order. A list shorter than BRIDZ_EXPERIENCES
// would still compile and leave null texts at its end.
constexpr Experience kExperiences[BRIDZ_EXPERIENCES] = {
    {"Fz00__Wu", "Orvanta Demo", "Preplanned Demo Experience.^HxHo"},
    {"Fz01__Gri", "Orvanta Safezone", "Informs about Product Topics and Offers Recovery Safe Mode.^HxHo"},
    {"Fz02__KoPy", "Orvanta Player", "Basic Consumer Experience.^HxHo"},
    {"Fz03__KoKro", "Orvanta Maker", "Advanced Product Builder Experience.^HxHo"},
    {"Fz04__Sme", "Orvanta Examiner", "Examination Experience.^HxHo"},
    {"Te00__Jz", "Kestramo Trova", "Example presentation maker experience.^HxHo"},
    {"Te01__Sz", "Planner Trova", "Example task planning and estimating experience.^HxHo"},
    {"Te02__Dru", "Quenlow Trova", "Example language to meaning to code experience.^HxHo"},
    {"Te03__Hro", "Spreadsheet Trova", "Example calculator spreadsheet experience.^HxHo"},
    {"Dry00__Brelloxa", "Brelloxa Trova", "Curated media media import, edit, and playback experience.^HxHo"},
    {"Dry01__Tazrel", "Tazrel Trova", "Remote Analysis.^HxHo"},
    {"Dry02__YORV", "YORV Trova", "Image recognition experience.^HxHo"},
    {"Dry03__Vothrendal", "Vothrendal Trova", kVideoGame},
    {"Dry04__Prazulet", "Prazulet Trova", kVideoGame},
};

// Collection numbers without the package base. The fourteen channel collections take 119 to 132,
// so one more experience would run into 133. The numbers are joined to the base with OR, which
// gives the right collection only while the base has those low bits clear.
constexpr u32 kBroadcasts = 118, kExperienceCollection = 133, kFirstChannels = 119, kThemes = 25;

u64 Ref(u32 collection, u32 element) { return Hrx0_Ta__ElementRefMake(collection, element); }

}  // namespace

// Writes the channel rows of one experience to the start of rows and returns how many there are.
// The caller must pass an index below BRIDZ_EXPERIENCES, which isn't checked, and room for the
// longest deck. Experience 3 gives eight rows, E00 to E07.
u32 HriKu__Rows(u32 base, u32 experience, HriKu__Row* rows) {
  const Deck& d = kDecks[experience];
  for (u32 k = 0; k < d.Count; ++k) {
    const Channel& c = d.Rows[k];
    HriKu__Row& r = rows[k];
    // Record fields that aren't set below must read as zero even when the caller fills the same
    // buffer again for another deck.
    memset(&r, 0, sizeof r);
    // Pointers are copied, not characters. The texts are string constants, so they outlast the row
    // and must not be freed.
    r.Short = c.Short;
    r.Title = c.Title;
    r.Description = c.Description;
    r.Record.Experience = Ref(base | kExperienceCollection, experience);
    // Keeps the order world, interface, device, marker. For E00 the second entry is 66, which
    // becomes element 66 of collection base | 118, the bank item on container 184.
    for (u32 f = 0; f < 4; ++f) r.Record.Items[f] = Ref(base | kBroadcasts, c.Items[f]);
  }
  return d.Count;
}

// Fills all BRIDZ_EXPERIENCES rows in one call, so rows needs room for that many. Its references
// use the same numbering as HriKu__Rows, so the two sets agree when both are given the same base.
void BriDz__Rows(u32 base, BriDz__Row* rows) {
  for (u32 i = 0; i < BRIDZ_EXPERIENCES; ++i) {
    BriDz__Row& r = rows[i];
    memset(&r, 0, sizeof r);
    r.Short = kExperiences[i].Short;
    r.Title = kExperiences[i].Title;
    r.Description = kExperiences[i].Description;
    BriDz__Experience& e = r.Record;
    e.Package = base | 0x4481;
    e.One = 1;
    e.Experiences = BRIDZ_EXPERIENCES;
    // Both theme slots get the same element: 0 for experience 1, whose text offers a recovery safe
    // mode, and 12 for the others.
    e.Theme[0] = e.Theme[1] = Ref(base | kThemes, i == 1 ? 0 : 12);
    e.Chosen = i < 2 ? 0 : 1;
    e.Word44 = 37;
    // The loop variable is a reference, so this writes every entry of the array, each with element
    // 0 of the experience's own channel collection. Experience 3 gets collection 122, whose deck
    // begins with E00.
    for (u64& c : e.Channel) c = Ref(base | (kFirstChannels + i), 0);
  }
}
