// The binary contract between the program and a library of components, which may have been built apart.
// An interface is a table of functions, in the order of their declaration; only plain data is passed, and
// a failure is a result code, never an exception.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/numbers.h"

namespace vorlan::component {

// Names a class, an interface or a type library for good: an interface that changes gets a new one.
struct Id {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    bool operator==(const Id&) const = default;
};

// clang-format off
enum class [[nodiscard]] Result : std::int32_t {
    ok = 0,
    no = 1,  // the answer to a question, and no failure
    failed = -1,
    not_implemented = -2,
    no_such_interface = -3,
    no_such_class = -4,
};
// clang-format on

// For the caller: turns a failure into a Fault.
inline void check(Result result) {
    if (static_cast<std::int32_t>(result) < 0) fault("a component call failed");
}

// For the one called: keeps any exception on its own side of the boundary.
template <class Action>
Result guarded(Action action) noexcept {
    try {
        action();
        return Result::ok;
    } catch (...) {
        return Result::failed;
    }
}

using Integer = std::int16_t;

// An Integer that serves as a flag.
inline constexpr Integer flag_true = -1;
inline constexpr Integer flag_false = 0;
constexpr Integer to_flag(bool condition) {
    return condition ? flag_true : flag_false;
}

// A borrowed array that carries its bounds. An index outside them is a Fault.
template <class Element>
class Array {
public:
    Array() = default;
    explicit Array(std::span<Element> elements, int lowest = 0)
        : data_(elements.data()), lowest_(lowest), count_(static_cast<std::int32_t>(elements.size())) {}

    std::span<Element> all() const { return {data_, static_cast<std::size_t>(count_)}; }
    std::span<Element> slice(int first, int count) const {
        if (first < lowest_ || count < 0 || count > lowest_ + count_ - first) fault("index out of range");
        return all().subspan(first - lowest_, count);
    }
    Element& operator[](int index) const { return slice(index, 1).front(); }

private:
    Element* data_ = nullptr;
    std::int32_t lowest_ = 0;
    std::int32_t count_ = 0;
};

// A borrowed string of wide characters. One that an object hands out lasts until that object is changed.
using Text = Array<const char16_t>;

// Owns the characters of a Text. Each byte of the program's own texts is one character.
class WideString {
public:
    WideString() = default;
    explicit WideString(std::string_view bytes);
    explicit WideString(Text text) : chars_(text.all().begin(), text.all().end()) {}

    operator Text() const { return Text(chars_); }

private:
    std::u16string chars_;
};

// A character that is no byte becomes "?".
std::string narrow(Text text);

// The root of all interfaces. An object deletes itself when its last reference is released.
struct Unknown {
    static constexpr Id id{0x6f1d'52c0'83b4'4e27, 0x9a65'0c7e'd1f8'0001};

    // Hands out a new reference to another interface of the same object, or null.
    virtual Result query_interface(const Id& interface, void*& object) noexcept = 0;
    virtual std::uint32_t add_ref() noexcept = 0;
    virtual std::uint32_t release() noexcept = 0;

protected:
    ~Unknown() = default;  // not virtual, for it would take places in the table
};

// The seven members with which the table of every class begins. These four are the places for calling
// a member by its name; the program calls through the table, so a class may leave them unimplemented.
struct Dispatch : Unknown {
    static constexpr Id id{0x6f1d'52c0'83b4'4e27, 0x9a65'0c7e'd1f8'0002};

    virtual Result type_info_count(std::uint32_t& count) noexcept = 0;
    virtual Result type_info(std::uint32_t index, Unknown*& info) noexcept = 0;
    virtual Result find_member(Text name, std::int32_t& member) noexcept = 0;
    virtual Result invoke(std::int32_t member, Array<void*> arguments) noexcept = 0;
};

struct ClassFactory : Unknown {
    static constexpr Id id{0x6f1d'52c0'83b4'4e27, 0x9a65'0c7e'd1f8'0003};

    virtual Result create_instance(const Id& interface, void*& object) noexcept = 0;
    // A lock keeps the library loaded while it has no objects.
    virtual Result lock_server(bool lock) noexcept = 0;
};

// Owns one reference to an object.
template <class Interface>
class Ref {
public:
    Ref() = default;
    explicit Ref(Interface* adopted) : object_(adopted) {}
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Ref& operator=(Ref&& other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Ref() {
        if (object_) object_->release();
    }

    // Adopts what a function like query_interface hands out for this interface.
    template <class Source>
    static Ref obtain(Source source) {
        void* object = nullptr;
        check(source(Interface::id, object));
        return Ref(static_cast<Interface*>(object));
    }

    template <class Other>
    Ref<Other> as() const {
        return Ref<Other>::obtain(
            [&](const Id& id, void*& other) { return object_->query_interface(id, other); });
    }

    Interface* get() const { return object_; }
    Interface* operator->() const { return object_; }
    Interface& operator*() const { return *object_; }

private:
    Interface* object_ = nullptr;
};

// Reads a property: `read(array, &usrArraySpec::get_first)`.
template <class Interface, class Value>
Value read(Interface& object, Result (Interface::*get)(Value&) noexcept) {
    Value value{};
    check((object.*get)(value));
    return value;
}

// What a library exports by name.
extern "C" {
Result DllGetClassObject(const Id& class_id, const Id& interface, void*& factory) noexcept;
Result DllCanUnloadNow() noexcept;  // ok, or no
Result DllRegisterServer() noexcept;
Result DllUnregisterServer() noexcept;
}

}  // namespace vorlan::component
