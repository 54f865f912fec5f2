// Whether the desktop integration of a program started on a home without XDG
// folders is whole, checked as the desktop finds it: for tests that stop an
// install halfway (a kill, a power cut, a file emptied) and let the next
// start finish it.
#pragma once

#include <string>

namespace orvanta_test {

// What the integration below home lacks, a line each ("" when whole): the
// program, the icons, the MIME description and the desktop file installed
// as the install writes them; the icons in the theme (readable by all, in
// folders all can enter) and the MIME package registered; the MIME database naming the package type and its glob; the
// desktop database naming the desktop file for the type.
// security: the settings folder holding the installed copies, "" for home's
// ".config/Orvanta/".
std::string DesktopLacks(const std::string& home, const std::string& security = "");

}  // namespace orvanta_test
