#pragma once

#include "support/simulation.h"

namespace vorlan::test {

// For tests that must come out the same in block mode and in a serial section.
class InBothModes : public ::testing::TestWithParam<bool> {
public:
    static std::string mode_name(const ::testing::TestParamInfo<bool>& info) {
        return info.param ? "Serial" : "Block";
    }

protected:
    static bool serial() { return GetParam(); }

    // A serial section keeps its arrays in the state rows, and gets enough of them for a few full blocks.
    static List new_list() { return serial() ? List().add("dim", {0, 20000}).add("sp") : List(); }

    // In a serial section the entry exists before the command has stored anything.
    static Error never_reset() { return serial() ? Error::state_too_small : Error::no_state; }

    // The outputs of a command with one input, given one block in each pass. `first` is 1 in the first.
    Signals outputs(const char* mnemonic, std::vector<Arg> parameters, const Signals& blocks,
                    const Errors& expected = {}) {
        parameters.insert(parameters.begin(), {out("y"), in()});
        List list = new_list();
        list.passes(static_cast<int>(blocks.size()), [&](Var first_pass) {
            EXPECT_EQ(first_pass.index, first.index);
            list.feed("", blocks);
            list.add(mnemonic, parameters).tap();
        });
        EXPECT_EQ(sim.run(list), expected) << mnemonic;
        return sim.taps;
    }

    Signal output(const char* mnemonic, const std::vector<Arg>& parameters, const Signal& block) {
        outputs(mnemonic, parameters, {block});
        return sim.joined_taps();
    }

    const Var first = {1, "inr"};
    Simulation sim;
};

#define RUN_IN_BOTH_MODES(Suite) INSTANTIATE_TEST_SUITE_P(, Suite, ::testing::Bool(), InBothModes::mode_name)

}  // namespace vorlan::test
