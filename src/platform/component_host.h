// How a component reaches the window and the files of the program that loaded it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/desktop.h"
#include "platform/folder.h"

namespace vorlan::component {

// Files are named as a list names them, from the working folder.
struct Host {
    virtual Result message_box(Text text) noexcept = 0;
    // The first `count` lines of a text file, or all that it has. They last until the next call.
    virtual Result read_lines(Text name, std::int32_t count, Array<const Text>& lines) noexcept = 0;
    // Creates the file, or replaces what it holds.
    virtual Result write_lines(Text name, Array<const Text> lines) noexcept = 0;

protected:
    ~Host() = default;
};

// A further interface of the objects that need a host.
struct Hosted : Unknown {
    static constexpr Id id{0x6f1d'52c0'83b4'4e27, 0x9a65'0c7e'd1f8'0004};

    // The host must outlive the object.
    virtual Result set_host(Host& host) noexcept = 0;
};

// Owns the texts of an array of lines.
class Lines {
public:
    void assign(std::span<const std::string> lines);
    operator Array<const Text>() const { return Array<const Text>(texts_); }

private:
    std::vector<WideString> strings_;
    std::vector<Text> texts_;
};

// The program's side.
class DesktopHost final : public Host {
public:
    DesktopHost(Desktop& desktop, const Folder& folder) : desktop_(desktop), folder_(folder) {}

    Result message_box(Text text) noexcept override;
    Result read_lines(Text name, std::int32_t count, Array<const Text>& lines) noexcept override;
    Result write_lines(Text name, Array<const Text> lines) noexcept override;

private:
    Desktop& desktop_;
    const Folder& folder_;
    Lines last_read_;
};

}  // namespace vorlan::component
