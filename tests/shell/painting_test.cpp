/*
 * Draws on a canvas or on the boxes of the window, renders the result into an image and judges it
 * by the amount of black, so that small differences in antialiasing do no harm. Sizes are in
 * twips, 15 to the pixel. Floating-point flags are cleared before drawing and after painting.
 */
#include "shell/painting.h"

#include <QPainter>

#include "shell/window_fixture.h"

namespace vorlan::test {
namespace {

class Painting : public WindowTest {
protected:
    // The canvas, 100 pixels square, in the middle of a white picture three times as large.
    QImage picture() {
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paint(painter, canvas, {100, 100, 100, 100});
        clear_arithmetic_faults();
        return image;
    }

    // In black pixels.
    static double ink(const QImage& image, QRect area = {0, 0, 300, 300}) {
        // A black pixel adds 1 and a mid-grey one about 0.5. The limits are inclusive because
        // QRect's bottom() and right() are the last row and column inside.
        double sum = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) sum += 1 - qGray(image.pixel(x, y)) / 255.0;
        }
        return sum;
    }

    void SetUp() override { clear_arithmetic_faults(); }

    Canvas canvas{window, {1500, 1500}, {"Courier", 12}};
};

TEST_F(Painting, StylesDifferEvenOnACurveOfTinySteps) {
    std::vector<Point> points;
    // Steps of 5 twips are a third of a pixel. A dash pattern that began anew at each point would
    // come out solid.
    for (float x = 0; x <= 1500; x += 5) points.push_back({x, 700});

    for (const auto& [style, share] :
         {std::pair{LineStyle::solid, 1.0}, {LineStyle::dashed, 8.0 / 12}, {LineStyle::dotted, 1.5 / 4}}) {
        canvas.clear();
        canvas.polyline(points, style);
        EXPECT_NEAR(ink(picture()), 100 * share, 5);
    }
}

TEST_F(Painting, APointIsPlainlyVisible) {
    canvas.point({700, 700});
    EXPECT_GT(ink(picture()), 5);
}

TEST_F(Painting, DistantPointsAreClippedAndKeepTheirDirection) {
    for (const LineStyle style : {LineStyle::dotted, LineStyle::dashed, LineStyle::solid}) {
        canvas.polyline({{3e38F, 3e38F}, {750, 750}, {750, -2e9F}, {-3e38F, -1e30F}}, style);
    }
    canvas.point({1e30F, 0});
    canvas.text({-1e30F, 1e30F}, "far");
    canvas.text({1400, 0}, "over the edge");

    const QImage image = picture();
    // Nothing may be painted outside the canvas. The point (750, 750) falls on pixel (150, 150),
    // so the first line runs down the diagonal through (190, 190) and the second straight up
    // column 150.
    EXPECT_EQ(ink(image), ink(image, {100, 100, 100, 100}));
    EXPECT_GT(ink(image, {189, 189, 3, 3}), 2);
    EXPECT_GT(ink(image, {149, 110, 3, 3}), 2);
    EXPECT_EQ(ink(image, {100, 100, 45, 100}), 0);
}

TEST_F(Painting, CourierHasTenEqualCharactersToTheInch) {
    for (const char* text : {"iiiiiiiiii", "WWWWWWWWWW", "1.2e+3    ", "\xb5s        ", "µs        "})
        EXPECT_NEAR(canvas.text_width(text), twips_per_inch, 2) << text;
}

TEST_F(Painting, EachBoxShowsInItsPlaceWhateverTheWindowsSize) {
    window.start_up("");
    window.resize(1200, 900);
    const auto [width, height] = window.picPlot[0].size();
    EXPECT_EQ(width, 1000 * 15 - 100);

    for (int box = 1; box <= 4; ++box) {
        clear_arithmetic_faults();
        window.clear_boxes();
        window.select_box(box).point({150, 150});
        // Even boxes are on the right, and 3 and 4 below. Half of 14900 twips is 14900 / 30, near
        // 497 pixels.
        const QPointF corner(box % 2 == 0 ? width / 30 : 0, box > 2 ? height / 30 : 0);
        EXPECT_GT(ink(display(), QRect(corner.toPoint(), QSize(20, 20))), 5) << box;
    }
    window.select_box(Desktop::whole_area);
    EXPECT_EQ(ink(display(), QRectF(0, 0, width / 15 - 1, height / 15 - 1).toRect()), 0);
}

TEST_F(Painting, AWideScreenIsLaidOutInFull) {
    const frmKelto wide({}, program.path, {3840, 2160});
    // 3840 * 15 - 100 = 57500.
    EXPECT_EQ(wide.picPlot[0].size().width, 57500);
    EXPECT_EQ(wide.picPlot[4].size().width, 28750);
    EXPECT_NEAR(wide.picPlot[0].size().height, 0.9 * 0.945 * 32400 - 420 - 330, 100);  // less the two bars
}

}  // namespace
}  // namespace vorlan::test
