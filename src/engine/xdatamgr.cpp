/*
 * Binds a statement's arrays to the two array slots before the command runs, and stores its output
 * afterwards. find() uses the latest output where it stands and fetches other inputs, from files
 * in block mode or from the state table in a serial section; then it chooses the output's place.
 * save() takes that output to its file or its state entry. The two share run.bound, run.arrayid
 * and run.statetab.stateidx, so find() has to come first. del() stands apart: it removes the files
 * that a command list names.
 */
#include "engine/xdatamgr.h"

#include <algorithm>

#include "engine/array_files.h"
#include "engine/xerror.h"
#include "platform/number_text.h"

namespace vorlan {
namespace {

// Binding::none leads to slot 0, so a fetch with nothing to spare starts there.
constexpr int other_slot(int slot) {
    return slot == 0 ? 1 : 0;
}

bool is_latest_output(const Run& run, const Name& name) {
    const int outslot = run.bound.outslot;
    return outslot != Binding::none && (name.blank() || name == run.arrayid[outslot].cname);
}

int find_by_name(const StateTable& table, const Name& name) {
    const Name wanted = name.lower();
    for (int i = 0; i < std::ssize(table.entries); ++i) {
        if (table.entries[i].cname.lower() == wanted) return i;
    }
    return StateTable::none;
}

void load_from_file(Run& run, ArraySpec& array, const Name& name, int first) {
    // The command runs even if this fails, and must not take the samples of another array for these.
    const std::optional<int> length = zfreadary(run, name, run.a.rows(first, run.a.half()));
    array = {length.value_or(0), first, name};
    if (!length) run.noinput = true;
}

void look_up_in_section(Run& run, ArraySpec& array, const Name& name) {
    if (const int index = find_by_name(run.statetab, name); index != StateTable::none) {
        const StateSpec& entry = run.statetab.entries[index];
        // The array is the header part, which lies directly below the entry's first row: with
        // hdrlen 8 and first -20 it is rows -28 to -21.
        array = {entry.hdrlen, entry.first - entry.hdrlen, entry.cname};
    } else if (run.thiscommand.nameabbrev == "fbd" || run.thiscommand.nameabbrev == "b2sp") {
        array = {0, 0, name};  // not produced yet, or a file that the command loads itself
    } else {
        run.noinput = true;
    }
}

// Brings an array into the slot, and the half, that `taken` does not use.
int fetch(Run& run, const Name& name, int taken) {
    const int slot = other_slot(taken);
    if (run.blockmode) {
        const int first = taken == Binding::none ? 0 : run.a.opposite(run.arrayid[taken]);
        load_from_file(run, run.arrayid[slot], name, first);
    } else {
        look_up_in_section(run, run.arrayid[slot], name);
    }
    return slot;
}

// The same array as both inputs: in block mode the output will overwrite the second, so it is a copy.
int duplicate(Run& run, int slot) {
    const ArraySpec& array = run.arrayid[slot];
    ArraySpec& twin = run.arrayid[other_slot(slot)] = array;
    if (run.blockmode) {
        // Set before the copy, whose target rows follow from it. In a serial section both slots go
        // on naming the same rows.
        twin.first = run.a.opposite(array);
        std::ranges::copy(run.a.rows(array), run.a.rows(twin).begin());
    }
    return other_slot(slot);
}

void bind_inputs(Run& run, const ArrayParameters& arrays) {
    Binding& bound = run.bound;
    const Name& first = run.param[arrays.in1].pstring;
    // Keeps clear of the latest output, which the second input may still name. With that output in
    // slot 1, the first input is fetched into slot 0; a second that must be fetched too then
    // replaces the output in slot 1.
    bound.in1 = is_latest_output(run, first) ? bound.outslot : fetch(run, first, bound.outslot);
    if (arrays.in2 == ArrayParameters::none) return;

    const Name& second = run.param[arrays.in2].pstring;
    if (!is_latest_output(run, second)) {
        bound.in2 = fetch(run, second, bound.in1);
    } else {
        bound.in2 = bound.in1 == bound.outslot ? duplicate(run, bound.in1) : bound.outslot;
    }
}

// In a serial section every output has a state entry of its name, which holds the command's state too.
void bind_output_entry(Run& run, Name& name) {
    // Written back into the parameter, so that whoever reads its text later finds this name too.
    if (name.blank()) name = run.cmdrecname;
    int index = find_by_name(run.statetab, name);
    if (index == StateTable::none) {
        // An entry without rows: has_state() stays false until the command stores something.
        zstate::save(run, {}, name, 1);
        index = static_cast<int>(run.statetab.entries.size()) - 1;
    }
    run.statetab.stateidx = index;
}

void delete_named_file(Run& run, const SingleParam& parameter) {
    if (parameter.ptype == "in" || parameter.ptype == "out") {
        run.folder.remove(parameter.pstring.stored());
    } else if (parameter.ptype == "vin" || parameter.ptype == "vout") {
        try {
            run.folder.remove(array_name(run.ctrl.at(parameter.pvalue)).stored());
        } catch (const Fault&) {
            // No such variable, so no such file.
        }
    }
}

}  // namespace

// The first two inputs count and further ones are ignored; of several outputs the last wins. The
// types out, in, vin give out 0, in1 1 and in2 2.
ArrayParameters find_array_parameters(std::span<const SingleParam> param) {
    ArrayParameters arrays;
    for (int slot = 0; slot < std::ssize(param); ++slot) {
        const FixedText<4>& ptype = param[slot].ptype;
        if (ptype == "out" || ptype == "vout") arrays.out = slot;
        if (ptype != "in" && ptype != "vin") continue;
        if (arrays.in1 == ArrayParameters::none) {
            arrays.in1 = slot;
        } else if (arrays.in2 == ArrayParameters::none) {
            arrays.in2 = slot;
        }
    }
    return arrays;
}

Name array_name(const ControlSig& variable) {
    return concat(trim(variable.strval.stored()), ".", bare_number_text(variable.value));
}

void zdatamgr::find(Run& run, const ArrayParameters& arrays) {
    Binding& bound = run.bound;
    const bool has_input = arrays.in1 != ArrayParameters::none;
    run.noinput = bound.saved = false;
    run.statetab.stateidx = StateTable::none;
    if (has_input) bind_inputs(run, arrays);

    if (arrays.out == ArrayParameters::none) {
        // A statement without any array leaves the latest output to the command after it.
        bound.out = Binding::none;
        if (has_input) bound.outslot = Binding::none;
        return;
    }

    Name& name = run.param[arrays.out].pstring;
    // The slot beside the first input is also that of a second input, if there is one. In block
    // mode the output gets the opposite half as well: with 8192 working rows, an input at row 0
    // puts it at row 4096.
    bound.out = bound.outslot = has_input ? other_slot(bound.in1) : 0;
    bound.firstout = run.blockmode && has_input ? run.a.opposite(run.arrayid[bound.in1]) : 0;
    if (run.blockmode) {
        // The length is left alone, because this slot may still describe the second input, which
        // the command has yet to read.
        run.arrayid[bound.out].cname = name;
        run.arrayid[bound.out].first = bound.firstout;
    } else {
        bind_output_entry(run, name);
    }
}

void zdatamgr::save(Run& run) {
    if (run.bound.saved) return;

    ArraySpec& output = run.arrayid[run.bound.out];
    try {
        if (run.blockmode) {
            // An output with a blank name gets no file and stays in the work area, where the next
            // command can take it as the latest output.
            if (!output.cname.blank()) zfwrtary(run, output.cname, run.a.rows(output));
        } else if (run.statetab.stateidx != StateTable::none) {
            // Points the slot at the stored rows, since the next output in a serial section starts
            // at row 0 again.
            output.first = zstate::data(run, run.a.rows(0, output.elements));
        }
    } catch (const Failure&) {
        run.fail(run.blockmode ? Error::output_not_written : Error::output_not_stored);
    }
}

void zdatamgr::del(Run& run, const RunFile& list) {
    // Records are read in one sequence from number 2: a command there with two parameters has them
    // in 3 and 4, and the next command is record 5.
    int recnum = 1;
    while (const std::optional<CommandListItem> command = list.command(++recnum)) {
        for (int slot = 0; slot < command->paramtotal; ++slot) {
            const std::optional<SingleParam> parameter = list.parameter(++recnum);
            if (!parameter) return;
            delete_named_file(run, *parameter);
        }
    }
}

}  // namespace vorlan
