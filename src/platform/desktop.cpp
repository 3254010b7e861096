#include "platform/desktop.h"

namespace vorlan {

void DisplayBox::set_visible(bool visible) {
    visible_ = visible;
    changed();
}

DisplayBox& Desktop::select_box(int window) {
    picCurrent = window >= 1 && window <= 4 ? window : whole_area;
    current_box().clear();
    show_quadrants(picCurrent != whole_area);
    return current_box();
}

void Desktop::clear_boxes() {
    for (DisplayBox& box : picPlot) box.clear();
}

void Desktop::reset_boxes() {
    clear_boxes();
    show_quadrants(false);
}

void Desktop::show_quadrants(bool quadrants) {
    for (DisplayBox& box : picPlot) box.set_visible((&box != &picPlot[whole_area]) == quadrants);
}

}  // namespace vorlan
