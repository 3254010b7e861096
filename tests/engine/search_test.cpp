/*
 * Runs the srch command in a loop until it reports its end, and checks the extremum, the points
 * tried and the codes for giving up. In each pass the function's commands set y from x, then srch
 * takes y and puts the next point in x. Since x is watched after srch, the watched values trace
 * the path of the search.
 */
#include <cmath>
#include <functional>

#include "support/simulation.h"

namespace vorlan::test {
namespace {

// A list that evaluates a function and runs srch until it has finished.
struct SearchList : List {
    using Function = std::function<void(SearchList&)>;  // adds commands that set y from x

    // These initialisers run in order before the constructor body, so the eight declarations come
    // first in the list; the goto in the last test counts on that.
    Var x = var("x"), y = var("y"), best = var("best"), width = var("width"), phase = var("phase"),
        finished = var("finished"), code = var("code", -1), first = var("first", 1);

    SearchList(const Function& function, bool minimum, int section_steps = 50, double growth = 2) {
        repeat_while(finished, "<", 1, [&] {
            function(*this);
            add("srch", {x.index, y, minimum, 0, best.index, 1e-3, width.index, growth, 10, section_steps,
                         phase.index, finished.index, code.index, first});
            watch(x);
            // Only the first pass starts a search; with first at 0 the later ones continue it.
            let(first, 0);
        });
    }
};

SearchList::Function parabola(double vertex, double scale) {
    return [=](SearchList& s) {
        s.let(s.y, s.x, "-", vertex);
        s.let(s.y, s.y, "*", s.y);
        s.let(s.y, s.y, "*", scale);
    };
}

TEST(Search, ConvergesOnTheExtremum) {
    const auto exponential = [](SearchList& s) {  // exp(x) - 100x
        s.let(s.y, 0, "exp", s.x);
        // Width is mere scratch space here, as srch sets it later in the same pass.
        s.let(s.width, s.x, "*", 100);
        s.let(s.y, s.y, "-", s.width);
    };
    const auto hyperbola = [](SearchList& s) {  // x + 9 / (x + 0.1)
        s.let(s.y, s.x, "+", 0.1);
        s.let(s.y, 9, "/", s.y);
        s.let(s.y, s.y, "+", s.x);
    };
    const struct {
        SearchList list;
        double x, best;
    } cases[] = {
        {{exponential, true}, std::log(100.0), 100 - 100 * std::log(100.0)},
        {{hyperbola, true}, 2.9, 5.9},
        {{parabola(-3.3, 1), true}, -3.3, 0},
        {{parabola(5, -1), false}, 5, 0},
    };
    for (const auto& [list, x, best] : cases) {
        Simulation sim;
        EXPECT_EQ(sim.run(list), Errors{});
        EXPECT_EQ(sim.value(list.code), 0);
        EXPECT_NEAR(sim.value(list.x), x, 2e-3);
        EXPECT_NEAR(sim.value(list.best), best, 1e-4);
        EXPECT_LT(sim.value(list.width), 1e-3);
    }
}

TEST(Search, WalksWithGrowingStridesAndThenSectionsTheLongerSide) {
    Simulation sim;
    sim.run(SearchList(parabola(3, 1), true));
    // From x = 0 the strides are 1, 2 and 4. The parabola gives 9, 4, 0 and 16 at 0, 1, 3 and 7,
    // so the minimum is enclosed by 1 and 7, and the next point divides the longer side, 3 to 7,
    // at about 4.528.
    EXPECT_EQ(Values(sim.watched.begin(), sim.watched.begin() + 3), (Values{1, 3, 7}));
    EXPECT_NEAR(*sim.watched.at(3), 0.6180339 * 3 + 0.3819661 * 7, 1e-6);
}

TEST(Search, SaysWhyItGaveUp) {
    // The first four values are those of the parabola around 3, so the walk ends as usual; the
    // fifth, 99, then lies above both ends of the side being divided.
    const auto spike = [](SearchList& s) { s.feed(s.y, {9, 4, 0, 16, 99}); };
    const std::pair<SearchList, int> cases[] = {
        {{[](SearchList& s) { s.let(s.y, s.x); }, true}, 1},
        {{parabola(0, 0), true}, 2},
        {{parabola(3, 1), true, 0}, 3},
        {{spike, true}, 4},
    };
    for (const auto& [list, code] : cases) {
        Simulation sim;
        EXPECT_EQ(sim.run(list), Errors{});
        EXPECT_EQ(sim.value(list.code), code);
    }
}

TEST(Search, RefusesToShrinkItsStrideOrToGoOnAfterTheEnd) {
    EXPECT_EQ(Simulation().run(SearchList(parabola(3, 1), true, 50, 0.9)), Errors{Error::bad_option});

    SearchList again(parabola(0, 0), true);
    // Clearing finished lets the loop run once more while first is still 0, so srch is asked to
    // continue a search that has ended.
    again.let(again.finished, 0);
    again.add("goto", {1 + 2 * 8});  // back to the loop, after the eight declarations
    EXPECT_EQ(Simulation().run(again), Errors{Error::search_finished});
}

}  // namespace
}  // namespace vorlan::test
