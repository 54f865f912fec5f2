// Loading the Vulkan loader and its drivers is a large share of a windowed
// start: a software driver brings a compiler library of tens of MB whose
// relocation alone takes longer than the rest of the renderer's set-up. A
// side thread loads them while the main thread reads and checks the start-up
// package and opens the window, so that the renderer's own load finds them
// in place. It loads only what the loader would load (the libraries the
// installed driver manifests name, or those of VK_DRIVER_FILES /
// VK_ICD_FILENAMES), with the loader's flags, and keeps them for the life of
// the process as the loader does. Nothing depends on its success.
#include "Hrz1_Ha.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

static constexpr u32 kManifestMax = 65536;
static constexpr const char* kManifestFolders[] = {"/etc/vulkan/icd.d", "/usr/local/share/vulkan/icd.d",
                                                   "/usr/share/vulkan/icd.d"};

// The "library_path" of a driver manifest, resolved as the loader does: a
// bare name goes to the library search, a relative path is taken from the
// manifest's folder. "" when the manifest names none.
static std::string ManifestLibrary(const std::string& manifest) {
  int fd = open(manifest.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  std::string text(kManifestMax, '\0');
  ssize_t n = read(fd, text.data(), kManifestMax);
  close(fd);
  if (n <= 0) return "";
  text.resize((size_t)n);
  size_t at = text.find("\"library_path\"");
  if (at == std::string::npos) return "";
  at = text.find(':', at);
  size_t open_quote = at == std::string::npos ? at : text.find('"', at);
  size_t close_quote = open_quote == std::string::npos ? open_quote : text.find('"', open_quote + 1);
  if (close_quote == std::string::npos) return "";
  std::string path = text.substr(open_quote + 1, close_quote - open_quote - 1);
  if (path.empty() || path.find('\\') != std::string::npos) return "";
  if (path[0] == '/' || path.find('/') == std::string::npos) return path;
  return manifest.substr(0, manifest.rfind('/') + 1) + path;
}

static void ListedManifests(const char* list, std::vector<std::string>& out) {
  for (const char* p = list; *p;) {
    const char* end = strchr(p, ':');
    std::string item = end ? std::string(p, end) : std::string(p);
    if (!item.empty()) out.push_back(item);
    if (!end) break;
    p = end + 1;
  }
}

static void FolderManifests(const char* folder, std::vector<std::string>& out) {
  DIR* d = opendir(folder);
  if (!d) return;
  while (dirent* e = readdir(d)) {
    size_t length = strlen(e->d_name);
    if (length > 5 && strcmp(e->d_name + length - 5, ".json") == 0)
      out.push_back(std::string(folder) + "/" + e->d_name);
  }
  closedir(d);
}

static void* Preload(void* argument) {
  std::vector<std::string>* manifests = (std::vector<std::string>*)argument;
  dlopen("libvulkan.so.1", RTLD_NOW | RTLD_LOCAL);
  for (const std::string& m : *manifests) {
    std::string library = ManifestLibrary(m);
    if (!library.empty()) dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  delete manifests;
  return nullptr;
}

void KiVK__LibrariesPreload(void) {
  std::vector<std::string>* manifests = new std::vector<std::string>;
  const char* drivers = getenv("VK_DRIVER_FILES");
  if (!drivers || !*drivers) drivers = getenv("VK_ICD_FILENAMES");
  if (drivers && *drivers)
    ListedManifests(drivers, *manifests);
  else
    for (const char* folder : kManifestFolders) FolderManifests(folder, *manifests);
  // Without a thread the renderer simply loads them itself, later.
  pthread_t thread;
  if (pthread_create(&thread, nullptr, Preload, manifests) != 0) {
    delete manifests;
    return;
  }
  pthread_detach(thread);
}
