/*
 * Builds a table of plot and print commands at compile time and hands it out as a span. A template
 * makes each entry: it ties a mnemonic to a procedure that has zprmplt read the parameters into
 * run.plotspec and then passes that request to the routine of its kind. The routines read the
 * request from the run, so the reading has to come first.
 */
#include "plots/commands.h"

#include "plots/plots.h"

namespace vorlan {
namespace {

// Hands the request to the routine of its kind.
void zoutput(Step& step, const PlotSpec& spec) {
    switch (spec.plotkind) {
        case PlotKind::time:
        case PlotKind::frequency: return zplottnf(step, spec);
        case PlotKind::eye: return zploteye(step, spec);
        case PlotKind::iq: return zplotiq(step, spec);
        case PlotKind::error_rate: return zplotber(step, spec);
        case PlotKind::histogram: return zplothst(step, spec);
    }
}

// Unlike other commands these check their parameters even when bypassed, so the slot is tested here
// and not by the dispatcher.
template <PlotCommand plotcmd, PlotKind plotkind, int bypass>
constexpr Command command(std::string_view mnemonic) {
    const auto procedure = [](Step& step) {
        // Empty input and a set bypass flag end alike, in step.bypass().
        if (!zprmplt(step, plotcmd, plotkind) || step.flag(bypass)) return step.bypass();
        zoutput(step, step.run.plotspec);
    };
    // The bypass slot is the last parameter, so its index also yields the number of them: pler has
    // slot 8 and takes 9.
    return {.mnemonic = mnemonic,
            .procedure = procedure,
            .parameters = bypass + 1,
            .pauses = plotcmd == PlotCommand::plot};
}

constexpr Command commands[] = {
    command<PlotCommand::plot, PlotKind::error_rate, 8>("pler"),
    command<PlotCommand::plot, PlotKind::eye, 4>("pley"),
    command<PlotCommand::plot, PlotKind::frequency, 13>("plfd"),
    command<PlotCommand::plot, PlotKind::histogram, 15>("plhs"),
    command<PlotCommand::plot, PlotKind::iq, 9>("pliq"),
    command<PlotCommand::plot, PlotKind::time, 11>("pltd"),
    command<PlotCommand::print, PlotKind::error_rate, 8>("prer"),
    command<PlotCommand::print, PlotKind::frequency, 11>("prfd"),
    command<PlotCommand::print, PlotKind::histogram, 13>("prhs"),
    command<PlotCommand::print, PlotKind::time, 9>("prtd"),
};

}  // namespace

std::span<const Command> plot_commands() {
    return commands;
}

}  // namespace vorlan
