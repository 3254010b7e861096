#pragma once

#include <filesystem>
#include <memory>

#include "platform/component.h"

namespace vorlan::component {

// A library of components, loaded into the process. Whatever fails here is a Fault.
class Library {
public:
    explicit Library(const std::filesystem::path& path);
    ~Library();  // unloads it, unless it says that it is still in use

    Ref<ClassFactory> factory(const Id& class_id) const;

    template <class Function>
    Function& entry_point(const char* name) const {
        return *reinterpret_cast<Function*>(symbol(name));
    }

private:
    void* symbol(const char* name) const;

    std::unique_ptr<void, int (*)(void*)> handle_;
    decltype(DllCanUnloadNow)& can_unload_now_;
};

// A new object of the factory's class.
template <class Interface>
Ref<Interface> create(const Ref<ClassFactory>& factory) {
    return Ref<Interface>::obtain(
        [&](const Id& interface, void*& object) { return factory->create_instance(interface, object); });
}

// The file of the loaded library in which a static object lies.
std::filesystem::path library_holding(const void* object);

}  // namespace vorlan::component
