#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/numbers.h"

namespace vorlan::test {

// A desktop without a window: it notes what it is asked to do. Every font has the same fixed cell.
class RecordingDesktop : public Desktop {
public:
    static constexpr float cell_width = 100, cell_height = 200;

    RecordingDesktop() { lay_out({12000, 8000}); }

    void lay_out(Size whole) {
        for (DisplayBox& box : picPlot) box.resize({whole.width / 2, whole.height / 2});
        picPlot[whole_area].resize(whole);
    }

    float text_width(const Font&, std::string_view text) const override {
        return cell_width * static_cast<float>(text.size());
    }
    float line_height(const Font&) const override { return cell_height; }

    void show_state(RunState state) override { states.push_back(state); }
    void message_box(std::string_view text) override { messages.emplace_back(text); }
    void beep() override { ++beeps; }

    std::string input_box(std::string_view title, std::string_view prompt) override {
        prompts.push_back(std::string(title) + ": " + std::string(prompt));
        std::string answer = answers.at(0);
        answers.pop_front();
        return answer;
    }

    void yield() override {
        if (on_yield) on_yield();
    }
    void wait_for_events() override { on_wait(); }

    Size paper_size() override { return paper; }
    void print(std::span<const Canvas> pages) override {
        if (printer_fails) fault("the printer is off");
        documents.emplace_back(pages.begin(), pages.end());
    }

    // What the user does.
    std::function<void()> on_yield, on_wait;
    std::deque<std::string> answers;
    Size paper{12000, 15000};
    bool printer_fails = false;

    // What the user got.
    std::vector<RunState> states;
    std::vector<std::string> messages, prompts;
    std::vector<std::vector<Canvas>> documents;
    int beeps = 0;
};

// The marks of one kind, in the order in which they were drawn.
template <class Kind>
std::vector<Kind> marks_of(const Canvas& canvas) {
    std::vector<Kind> found;
    for (const Mark& mark : canvas.marks()) {
        if (const Kind* wanted = std::get_if<Kind>(&mark)) found.push_back(*wanted);
    }
    return found;
}

}  // namespace vorlan::test
