/*
 * Compares a home folder with what a whole desktop install leaves in it and returns one line per
 * mismatch, so an empty string means nothing lacks. The expected desktop entry and MIME
 * description come from the program's own text makers, not from stored copies. The indexes built
 * by the desktop's tools are searched for the needed entries only, since other programs may add
 * theirs.
 */
#include "DesktopWhole.h"

#include "Hrz7_Kru.h"
#include "OrvantaTest.h"

#include <sys/stat.h>

namespace orvanta_test {

std::string DesktopLacks(const std::string& home, const std::string& settings) {
  const std::string data = home + "/.local/share/", apps = data + "applications/";
  const std::string security = settings.empty() ? home + "/.config/Orvanta/" : settings;
  const std::string installed = home + "/.local/bin/Orvanta__LNX_X64.w.elf";
  // Holds the desktop entry, then the MIME description: each must be compared before the next is
  // written over it.
  static char text[65536];
  std::string lacks;
  auto need = [&](bool holds, const std::string& what) {
    if (!holds) lacks += what + "\n";
  };
  need(ReadFile(installed) == ReadFile(ORVANTA_EXE), installed + ": not the program");
  const std::string log = home + "/.local/state/Orvanta/Log/Orvanta_LOG.w.txt";
  // The count takes in the closing zero, which the file does not hold.
  const u32 entry = Hrz7_Kru__DesktopEntryText(text, sizeof text, installed.c_str(), log.c_str()) - 1;
  need(ReadFile(apps + "Orvanta.desktop") == std::string(text, entry), apps + "Orvanta.desktop: not as written");
  const u32 xml = Hrz7_Kru__MimeXmlText(text, sizeof text) - 1;
  for (const std::string& copy : {security + "application-x-dromelith.xml", data + "mime/packages/application-x-dromelith.xml"})
    need(ReadFile(copy) == std::string(text, xml), copy + ": not the MIME description");
  const struct {
    std::string Copy, Themed;
  } icons[] = {
      {security + "TxKu01__SyKwi__JaPoGwz00__PROG.png", data + "icons/hicolor/256x256/apps/Orvanta_ICON.png"},
      {security + "TxKu01__SyKwi__JaPoGwz01__DM.png", data + "icons/hicolor/256x256/mimetypes/application-x-dromelith.png"},
  };
  for (const auto& i : icons) {
    const std::string copy = ReadFile(i.Copy);
    need(copy.rfind("\x89PNG", 0) == 0, i.Copy + ": no image");
    need(ReadFile(i.Themed) == copy, i.Themed + ": not the installed icon");
  }
  // The icons readable by all, in folders all can enter, as a clean install
  // leaves them.
  const auto mode = [](const std::string& path) {
    struct stat st;
    // lstat judges a link itself, not its target; a missing path gives 0, which matches neither
    // mode wanted below.
    return lstat(path.c_str(), &st) == 0 ? (unsigned)(st.st_mode & 07777) : 0u;
  };
  const std::string theme = data + "icons/hicolor/256x256/";
  for (const std::string& folder : {data + "icons", data + "icons/hicolor", theme, theme + "apps", theme + "mimetypes"})
    need(mode(folder) == 0755, folder + ": mode not 755");
  for (const auto& i : icons) need(mode(i.Themed) == 0644, i.Themed + ": mode not 644");
  const std::string cache = ReadFile(data + "mime/mime.cache");
  need(cache.find("application/x-dromelith") != std::string::npos, data + "mime/mime.cache: no package type");
  need(ReadFile(data + "mime/globs2").find(":application/x-dromelith:*.dm\n") != std::string::npos,
       data + "mime/globs2: no *.dm glob");
  // update-desktop-database's index of the handlers by type (xdg-mime finds
  // the desktop file without it, so the line is read here).
  const std::string index = "\n" + ReadFile(apps + "mimeinfo.cache");
  const size_t line = index.find("\napplication/x-dromelith=");
  // 25 is the length of the searched key, from its newline through the equals sign.
  const std::string handlers = line == std::string::npos ? "" : index.substr(line + 25, index.find('\n', line + 1) - line - 25);
  // The added semicolon lets a first handler match, while a longer name ending in Orvanta.desktop
  // does not.
  need((";" + handlers).find(";Orvanta.desktop;") != std::string::npos,
       apps + "mimeinfo.cache: no Orvanta.desktop for application/x-dromelith");
  return lacks;
}

}  // namespace orvanta_test
