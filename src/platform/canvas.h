// A drawing, kept as operations so that it can be painted sharply at any resolution. Lengths are in
// twips (1440 to the inch) from the top left corner, y growing downward.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vorlan {

struct Point {
    float x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    float width = 0, height = 0;
};

struct Font {
    std::string name;
    float points = 0;
    bool operator==(const Font&) const = default;
};

enum class LineStyle { solid, dashed, dotted };

struct Stroke {  // a polyline
    std::vector<Point> points;
    LineStyle style = LineStyle::solid;
    bool operator==(const Stroke&) const = default;
};

struct Dot {
    Point at;
    bool operator==(const Dot&) const = default;
};

struct Label {
    Point at;  // its top left corner
    std::string text;
    Font font;
    bool operator==(const Label&) const = default;
};

using Mark = std::variant<Stroke, Dot, Label>;

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float text_width(const Font& font, std::string_view text) const = 0;
    virtual float line_height(const Font& font) const = 0;
};

// A display box or a sheet of paper. Drawing after an arithmetic fault raises that fault.
class Canvas {
public:
    Canvas(const TextMetrics& metrics, Size size, Font font)
        : metrics_(&metrics), size_(size), font_(std::move(font)) {}

    Size size() const { return size_; }
    void resize(Size size) { size_ = size; }

    const Font& font() const { return font_; }
    void set_font(Font font) { font_ = std::move(font); }
    float text_width(std::string_view text) const;
    float line_height() const;

    void clear();
    void line(Point from, Point to, LineStyle style = LineStyle::solid);
    void polyline(std::vector<Point> points, LineStyle style = LineStyle::solid);
    void rectangle(Point corner, Point opposite);
    void point(Point at);
    void text(Point at, std::string_view text);  // a single line

    const std::vector<Mark>& marks() const { return marks_; }

    // The window that shows this canvas learns here that it must be painted again. The listener leaves the
    // arithmetic fault flags as it finds them.
    void on_change(std::function<void()> listener) { listener_ = std::move(listener); }

protected:
    void changed() const;

private:
    void add(Mark mark);

    const TextMetrics* metrics_;
    Size size_;
    Font font_;
    std::vector<Mark> marks_;
    std::function<void()> listener_;
};

}  // namespace vorlan
