#include "platform/component_library.h"

#include <dlfcn.h>

#include "platform/elf_file.h"

namespace vorlan::component {
namespace {

// By its absolute path, so that the system searches nowhere else. A file that fails the check is
// refused like one that the system cannot load.
void* load(const std::filesystem::path& path) {
    check_elf_file(*host_file_system().open(path, OpenMode::read));
    void* handle = ::dlopen(std::filesystem::absolute(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) fault(::dlerror());
    return handle;
}

}  // namespace

Library::Library(const std::filesystem::path& path)
    : handle_(load(path), ::dlclose),
      can_unload_now_(entry_point<decltype(DllCanUnloadNow)>("DllCanUnloadNow")) {}

Library::~Library() {
    if (can_unload_now_() != Result::ok) static_cast<void>(handle_.release());
}

Ref<ClassFactory> Library::factory(const Id& class_id) const {
    auto& get_class_object = entry_point<decltype(DllGetClassObject)>("DllGetClassObject");
    return Ref<ClassFactory>::obtain(
        [&](const Id& interface, void*& object) { return get_class_object(class_id, interface, object); });
}

void* Library::symbol(const char* name) const {
    void* address = ::dlsym(handle_.get(), name);
    if (!address) fault("the library lacks an entry point");
    return address;
}

std::filesystem::path library_holding(const void* object) {
    Dl_info found{};
    if (::dladdr(object, &found) == 0) fault("the address lies in no library");
    return std::filesystem::canonical(found.dli_fname);
}

}  // namespace vorlan::component
