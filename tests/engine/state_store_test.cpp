/*
 * Checks how state kept between passes is stored per command record, and how dim resizes the areas
 * that hold it. The fixture first runs a lone dim to set small sizes, then works directly on the
 * finished run, changing the current record number to play different commands. Saves grow or fill
 * the shared rows, entries and pool slots, so the order of the calls within a test matters.
 */
#include <array>

#include "support/simulation.h"

namespace vorlan::test {
namespace {

// Plays commands of different records against the store of a finished, empty run.
class StateStore : public ::testing::Test {
protected:
    StateStore() { sim.run(List().add("dim", {0, 12, 3, 0, 3})); }  // 12 rows, 3 entries, 3 pool slots

    Step as_record(int recnum) {
        // The store finds an entry by the current record, so number and name have to be set before
        // any save or restore.
        run.cmdrecno = recnum;
        run.cmdrecname = std::to_string(recnum);
        return Step(run);
    }
    void save(int recnum, const Signal& body, const char* name = "") {
        as_record(recnum);
        zstate::save(run, body, name, 1);
    }
    Signal stored(int recnum) {
        const std::span<const Sample> rows = as_record(recnum).restore_whole_state().rows();
        return {rows.begin(), rows.end()};
    }

    Simulation sim;
    vorlan::Run& run = sim.executor.run;
};

TEST_F(StateStore, GrowsAnEntryUnderThoseAfterItAndDescriptorsFollow) {
    save(9, real({1, 2}));
    save(2, real({3, 4}));
    save(5, real({5}));
    run.arrayid = {ArraySpec{2, -11, "below"}, ArraySpec{1, -5, "above"}};

    // Each entry needs one row besides its body, so the bodies of 6, 2 and 1 rows and three
    // entries use exactly 12.
    save(9, real({6, 7, 8, 9, 10, 11}));  // takes the very last row
    EXPECT_EQ(stored(9), real({6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(stored(2), real({3, 4}));
    EXPECT_EQ(stored(5), real({5}));
    // Record 9 starts at -11 and stays there, while the row of record 5 moves up by four, from -5
    // to -1, and its descriptor has to move with it.
    EXPECT_EQ(run.arrayid[0].first, -11);
    EXPECT_EQ(run.a.rows(run.arrayid[1]).front().re, 5);

    EXPECT_THROW(save(5, real({1, 2})), Failure);
    EXPECT_EQ(sim.errors(), (Errors{Error::state_rows_exhausted, Error::state_too_small}));
}

// The number in entry 3100 is never too small: as many more state rows let the same saves succeed.
TEST_F(StateStore, NamesEnoughRowsWhenAnEntryCannotGrow) {
    const auto save_all = [&] {
        save(9, real({1, 2}));
        save(2, real({3, 4}));
        save(5, real({5}));
        save(9, Signal(6));
        save(5, real({1, 2}));
    };
    EXPECT_THROW(save_all(), Failure);
    const std::vector<std::string> log = sim.folder.lines(log_name);
    const auto entry =
        std::ranges::find_if(log, [](const std::string& line) { return line.starts_with("Error 3100"); });
    ASSERT_NE(entry, log.end());
    const std::string_view words = "this many more rows make room for the state that did not fit: ";
    ASSERT_THAT(*entry, ::testing::HasSubstr(words));
    const int more = std::stoi(entry->substr(entry->find(words) + words.size()));

    // The new dim also clears the store, so the same saves start again from nothing, now with the
    // extra rows.
    sim.run(List().add("dim", {0, 12 + more, 3, 0, 3}));
    EXPECT_NO_THROW(save_all());
}

TEST_F(StateStore, RefusesWhatItCannotDo) {
    save(2, real({1}), "Name");
    // Names are compared without regard to case, but leaving the name out counts as a different
    // one.
    save(2, real({1}), "NAME");
    EXPECT_THROW(save(2, real({1})), Failure);
    EXPECT_THROW(as_record(2).restore_state(2), Failure);
    EXPECT_THROW(as_record(3).restore_state(1), Failure);
    EXPECT_THROW(as_record(3).new_state(0), Failure);
    // Record 2 uses two of the 12 rows, which leaves ten; a body of ten needs eleven.
    EXPECT_THROW(save(3, Signal(10)), Failure);
    // An empty body may be saved although new_state refuses a size of 0. Records 2, 3 and 4 then
    // hold all three entries, so a fourth is refused even without a body.
    save(3, {});
    save(4, {});
    EXPECT_THROW(save(5, {}), Failure);
    EXPECT_EQ(sim.errors(), (Errors{Error::state_name_differs, Error::state_too_small, Error::no_state,
                                    Error::state_size, Error::state_store_full, Error::state_store_full}));
}

TEST_F(StateStore, PoolValuesStayExactAndKeepTheirSlots) {
    // Ten saves by one record must reuse the same two slots, or the three in the pool would run
    // out at the second pass. The value 0.1 would come back changed if it went through single
    // precision.
    for (int pass = 0; pass < 10; ++pass) as_record(2).save_values(std::array{0.1, 16777217.0 + pass});
    as_record(3).save_values(std::array{1e300});

    std::array<double, 2> values{};
    as_record(2).restore_values(values);
    EXPECT_EQ(values, (std::array{0.1, 16777226.0}));

    EXPECT_THROW(as_record(4).save_values(std::array{1.0, 2.0}), Failure);
    EXPECT_EQ(sim.errors(), Errors{Error::pool_full});
}

TEST(Dim, EmptiesOnlyWhatItResizes) {
    List list;
    const Var x = list.var("x", 5);
    list.feed("", {real({1, 2})});
    list.add("dim", {8192, 0, 0, 250}).tap();
    // This dim clears the signal but not x; the tap still finds two samples, now zero.
    list.add("dim", {1000}).tap();
    list.watch(x);
    // Resizing the variables resets x to 0 and leaves room for one declaration, so the second one
    // fails.
    list.add("dim", {0, 0, 0, 1}).watch(x);
    list.var("fits");
    list.var("does not");
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{Error::unexpected});
    EXPECT_EQ(sim.taps, (Signals{real({1, 2}), real({0, 0})}));
    EXPECT_EQ(sim.watched, (Values{5, 0}));
}

TEST(Dim, NamesTheSizeThatIsTooLarge) {
    // The five sizes are tried one at a time with the others at 0; the first two share one error
    // because both belong to the work area.
    const Error errors[] = {Error::dim_work_area, Error::dim_work_area, Error::dim_state_table,
                            Error::dim_variables, Error::dim_pool};
    for (int slot = 0; slot < 5; ++slot) {
        std::vector<Arg> sizes(5, 0);
        sizes[slot] = 40000;
        EXPECT_EQ(Simulation().run(List().add("dim", sizes)), Errors{errors[slot]});
    }
}

}  // namespace
}  // namespace vorlan::test
