#include "engine/render/LeakCheckPin.h"

#if defined(__SANITIZE_ADDRESS__)
#define SF_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SF_LEAK_CHECKED 1
#endif
#endif

#if defined(SF_LEAK_CHECKED)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace engine {

#if defined(SF_LEAK_CHECKED)

void PinLoadedLibrariesForLeakCheck() {
  // The names are gathered first: dlopen is not called while the loader's list is being walked.
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
          static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
        return 0;
      },
      &names);
  // RTLD_NOLOAD loads nothing new; RTLD_NODELETE makes every later dlclose leave the library mapped.
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

#else

void PinLoadedLibrariesForLeakCheck() {}

#endif

}  // namespace engine
