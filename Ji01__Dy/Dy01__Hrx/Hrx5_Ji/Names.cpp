/*
 * Defines two constant tables of names.
 */
#include "Hrx5_Ji.h"

// The index matches the digit after SyTz in handler names: entry 4 is Hre, as in JiWx__SyTz4__Hre.
const char* const Hrx5_Ji__SyTz_vkutf8[8] = {"Hrz", "Hrx", "Hra", "Hri", "Hre", "Hro", "Hru", "Hry"};

// A 65th entry fails to compile, but a dropped one compiles: later names shift down and the last
// slot becomes null.
const char* const Hrx5_Ji__SyNy__KuEN_vkutf8[64] = {
    "Schedule", "Analyze", "Instruct", "Reflex", "React", "Engine", "Produce", "Serve",
    "Collect", "Inform", "Domain", "Compact", "Guard", "Power", "Memory", "Project",
    "Computer", "Sense", "Emit", "Distribute", "Network", "Device", "Portal", "Stream",
    "Know", "Plan", "Sapient", "Interface", "Design", "Update", "Assemble", "Edit",
    "Explain", "Language", "Scribe", "Layout", "Culture", "Propose", "Pattern", "Express",
    "Calculate-Cycle", "Math", "Physics", "Random", "Navigate", "Calculate-Obtain", "Calculate-Graph", "Signal-Process",
    "Time-Cycle", "Time-Formulate", "Time-Measure", "Time-Make", "Time-Adapt", "Time-Obtain", "Time-Graph", "Time-Tune",
    "Space-Cycle", "Space-Formulate", "Space-Measure", "Space-Make", "Space-Adapt", "Space-Obtain", "Space-Graph", "Space-Tune",
};
