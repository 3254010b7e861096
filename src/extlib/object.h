// What the library's objects have in common: counted references, and the members of Dispatch.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/nudrel.h"

namespace vorlan::nudrel {

// The objects and factory locks that are alive: while there are any, the library must stay loaded.
inline int server_users = 0;

// Starts with one reference, which belongs to whoever made it.
template <class Interface, class... Others>
class Object : public Interface, public Others... {
public:
    Object() { ++server_users; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Result query_interface(const Id& interface, void*& object) noexcept final {
        object = find(interface);
        if (!object) return Result::no_such_interface;
        add_ref();
        return Result::ok;
    }

    std::uint32_t add_ref() noexcept final { return ++references_; }

    std::uint32_t release() noexcept final {
        const std::uint32_t left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual ~Object() { --server_users; }

private:
    // An interface begins with its bases, so one pointer serves for them all.
    void* find(const Id& interface) {
        const bool is_base = interface == component::Unknown::id ||
                             (interface == Dispatch::id && std::is_base_of_v<Dispatch, Interface>);
        if (is_base || interface == Interface::id) return static_cast<Interface*>(this);

        void* found = nullptr;
        ((found = interface == Others::id ? static_cast<Others*>(this) : found), ...);
        return found;
    }

    std::uint32_t references_ = 1;
};

// An object whose members are called through its table only, never by name.
template <class... Interfaces>
class DispatchObject : public Object<Interfaces...> {
public:
    Result type_info_count(std::uint32_t& count) noexcept final {
        count = 0;
        return Result::ok;
    }
    Result type_info(std::uint32_t, component::Unknown*&) noexcept final { return Result::not_implemented; }
    Result find_member(Text, std::int32_t&) noexcept final { return Result::not_implemented; }
    Result invoke(std::int32_t, Array<void*>) noexcept final { return Result::not_implemented; }
};

}  // namespace vorlan::nudrel
