// All that a run sees of the window and the printer.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace vorlan {

// Each state has its status text and its set of enabled menu items and toolbar buttons.
enum class RunState { idle, running, paused, printout_waiting, complete, halted };

class DisplayBox : public Canvas {
public:
    explicit DisplayBox(const TextMetrics& metrics) : Canvas(metrics, {}, {"MS Sans Serif", 9.75F}) {}

    bool visible() const { return visible_; }
    void set_visible(bool visible);

private:
    bool visible_ = false;
};

// An implementation leaves the arithmetic fault flags as it finds them (see ForeignArithmetic).
class Desktop : public TextMetrics {
public:
    static constexpr int whole_area = 0;  // boxes 1 to 4 are the quadrants, in reading order

    Desktop() { select_box(whole_area); }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    virtual void show_state(RunState state) = 0;
    virtual void message_box(std::string_view text) = 0;
    // Returns the empty text when cancelled.
    virtual std::string input_box(std::string_view title, std::string_view prompt) = 0;
    virtual void beep() = 0;

    // Lets the window handle pending events. Called before every step, so it must cost next to nothing.
    virtual void yield() = 0;
    // Sleeps until there are events, and handles them.
    virtual void wait_for_events() = 0;

    virtual Size paper_size() = 0;
    // Prints the pages as one document; a failure is a Fault.
    virtual void print(std::span<const Canvas> pages) = 0;

    // Makes a box the current one, clears it, and shows either the whole area or the four quadrants.
    DisplayBox& select_box(int window);
    DisplayBox& current_box() { return picPlot[picCurrent]; }
    void clear_boxes();
    // Clears every box and shows the whole area, as between runs.
    void reset_boxes();

    // The display boxes, by window number.
    std::array<DisplayBox, 5> picPlot{DisplayBox(*this), DisplayBox(*this), DisplayBox(*this),
                                      DisplayBox(*this), DisplayBox(*this)};

private:
    void show_quadrants(bool quadrants);

    int picCurrent = whole_area;  // the box that was drawn into last
};

}  // namespace vorlan
