#include "platform/component_host.h"

#include "platform/text_stream.h"

namespace vorlan::component {

void Lines::assign(std::span<const std::string> lines) {
    strings_ = std::vector<WideString>(lines.begin(), lines.end());
    texts_.assign(strings_.begin(), strings_.end());
}

Result DesktopHost::message_box(Text text) noexcept {
    return guarded([&] { desktop_.message_box(narrow(text)); });
}

Result DesktopHost::read_lines(Text name, std::int32_t count, Array<const Text>& lines) noexcept {
    return guarded([&] {
        TextReader file(folder_.open(narrow(name), OpenMode::read));
        std::vector<std::string> found;
        while (std::ssize(found) < count && !file.at_end()) found.push_back(file.read_line().value());
        last_read_.assign(found);
        lines = last_read_;
    });
}

Result DesktopHost::write_lines(Text name, Array<const Text> lines) noexcept {
    return guarded([&] {
        TextWriter file(folder_.open(narrow(name), OpenMode::replace));
        for (const Text line : lines.all()) file.write_line(narrow(line));
        file.close();
    });
}

}  // namespace vorlan::component
