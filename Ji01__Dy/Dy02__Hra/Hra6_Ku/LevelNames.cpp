/*
 * Gives two constant tables of eight strings each.
 */
#include "Hra6_Ku.h"

const char* const Hra6_Ku__SmuVa__KuEN_vkutf8[8] = {"Tek", "Asset", "Operation", "Activity",
                                                    "Concern", "Warning", "Critical", "Error"};
// No null entry ends it: indexes run 0 to 7.
const char* const Hra6_Ku__SmuVa_vkutf8[8] = {"Sy", "Su", "Zz", "Tra", "Sme", "Dre", "Che", "Trx"};
