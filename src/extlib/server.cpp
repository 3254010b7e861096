// The library's entry points: its class factories, its leave to unload, and its records in the registry.
#include <algorithm>
#include <new>
#include <vector>

#include "extlib/data_classes.h"
#include "extlib/usr_function.h"
#include "platform/component_library.h"
#include "platform/component_registry.h"
#include "platform/text.h"

namespace vorlan::nudrel {
namespace {

using component::Record;

// Makes an object and hands out one of its interfaces. If it has no such interface, it is gone again.
template <class Class>
Result make(const Id& interface, void*& object) noexcept {
    object = nullptr;
    // The new object starts with one reference, which made holds. query_interface adds the
    // caller's, and when made goes the count falls from 2 to 1; without the interface it falls
    // from 1 to 0 and the object deletes itself.
    const component::Ref<Class> made(new (std::nothrow) Class);
    return made.get() ? made->query_interface(interface, object) : Result::failed;
}

template <class Class>
class Factory final : public Object<component::ClassFactory> {
    Result create_instance(const Id& interface, void*& object) noexcept override {
        return make<Class>(interface, object);
    }
    Result lock_server(bool lock) noexcept override {
        // A lock counts like a living object, and a factory that is held counts as well, being an
        // Object itself. Each lock needs its own unlock to bring the count back.
        server_users += lock ? 1 : -1;
        return Result::ok;
    }
};

struct ServedClass {
    std::string_view name;
    Id class_id;
    Id interface;
    Result (*make_factory)(const Id& interface, void*& factory) noexcept;
};

template <class Interface, class Class>
constexpr ServedClass serve(std::string_view name) {
    // make is instantiated for the factory, not for Class: a client first gets the factory, whose
    // create_instance then makes the object.
    return {name, Interface::class_id, Interface::id, make<Factory<Class>>};
}

constexpr ServedClass classes[] = {
    serve<usrFunction, FunctionObject>("usrFunction"),
    serve<usrCommandListItem, CommandListItemObject>("usrCommandListItem"),
    serve<usrArraySpec, ArraySpecObject>("usrArraySpec"),
    serve<usrSingleParam, SingleParamObject>("usrSingleParam"),
};

std::vector<Record> own_records() {
    const std::string path = component::library_holding(classes);
    std::vector<Record> records{{type_library, "typelib", "Nudrel", path}};
    for (const ServedClass& served : classes) {
        // A class record leads to the library's path, an interface record to the id of the type
        // library. With the first record, 4 classes give 9.
        records.push_back({served.class_id, "class", concat("Nudrel.", served.name), path});
        records.push_back({served.interface, "interface", concat("_", served.name), id_text(type_library)});
    }
    return records;
}

}  // namespace
}  // namespace vorlan::nudrel

namespace vorlan::component {

Result DllGetClassObject(const Id& class_id, const Id& interface, void*& factory) noexcept {
    // Cleared first, so that the caller finds null there when the class is unknown.
    factory = nullptr;
    const auto* served = std::ranges::find(nudrel::classes, class_id, &nudrel::ServedClass::class_id);
    if (served == std::end(nudrel::classes)) return Result::no_such_class;
    return served->make_factory(interface, factory);
}

Result DllCanUnloadNow() noexcept {
    return nudrel::server_users == 0 ? Result::ok : Result::no;
}

Result DllRegisterServer() noexcept {
    return guarded([] { add_records(nudrel::own_records()); });
}

Result DllUnregisterServer() noexcept {
    // The list comes from the same function as at registration, so a row added to classes is
    // covered by both.
    return guarded([] { remove_records(nudrel::own_records()); });
}

}  // namespace vorlan::component
