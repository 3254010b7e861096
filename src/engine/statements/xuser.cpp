// The user command, which the extension library carries out.
#include "engine/statements/statements.h"
#include "platform/component_host.h"
#include "platform/component_library.h"
#include "platform/component_registry.h"
#include "platform/nudrel.h"

namespace vorlan {

using namespace nudrel;
using component::check;
using component::create;
using component::read;
using component::Ref;
using component::WideString;

// The loaded library, with a factory for each of its classes.
struct Extension {
    explicit Extension(const std::filesystem::path& path) : library(path) {}

    // Must stay the first member: the factories below are made from it, and being destroyed in
    // reverse order they are released before the library goes.
    component::Library library;
    Ref<component::ClassFactory> functions = library.factory(usrFunction::class_id);
    Ref<component::ClassFactory> commands = library.factory(usrCommandListItem::class_id);
    Ref<component::ClassFactory> arrays = library.factory(usrArraySpec::class_id);
    Ref<component::ClassFactory> parameters = library.factory(usrSingleParam::class_id);
};

namespace {

// N new objects of one class.
template <class Interface, std::size_t N>
class Objects {
public:
    // owned_ keeps the objects alive; lent_ repeats them as the plain pointers that the library's
    // arrays consist of.
    explicit Objects(const Ref<component::ClassFactory>& factory) {
        for (std::size_t i = 0; i < N; ++i) {
            owned_[i] = create<Interface>(factory);
            lent_[i] = owned_[i].get();
        }
    }

    Interface& operator[](std::size_t i) const { return *owned_[i]; }
    Array<Interface*> lend() { return Array<Interface*>(lent_); }

private:
    std::array<Ref<Interface>, N> owned_;
    std::array<Interface*, N> lent_{};
};

// The library's integers are narrower than int, so counts and indices pass through 16 bits on
// their way.
Integer integer(int value) {
    return static_cast<Integer>(to_int16(value));
}

void send(const CommandListItem& command, usrCommandListItem& object) {
    check(object.let_paramtotal(integer(command.paramtotal)));
    check(object.let_nameabbrev(WideString(command.nameabbrev.stored())));
}

void send(const ArraySpec& array, usrArraySpec& object) {
    check(object.let_cname(WideString(array.cname.stored())));
    check(object.let_elements(integer(array.elements)));
    check(object.let_first(integer(array.first)));
}

void send(const SingleParam& parameter, usrSingleParam& object) {
    check(object.let_ptype(WideString(parameter.ptype.stored())));
    check(object.let_pvalue(parameter.pvalue));
    check(object.let_pstring(WideString(parameter.pstring.stored())));
}

// Reads back the same three fields that send hands over; the name returns from wide text and is
// trimmed.
ArraySpec receive(usrArraySpec& object) {
    return {.elements = read(object, &usrArraySpec::get_elements),
            .first = read(object, &usrArraySpec::get_first),
            .cname = trim(narrow(read(object, &usrArraySpec::get_cname)))};
}

Array<Row> lend(WorkArea& a) {
    // The cast below hands over samples as the library's rows without converting them, so both
    // types must agree in size and in the place of im.
    static_assert(sizeof(Row) == sizeof(Sample) && offsetof(Row, im) == offsetof(Sample, im));
    // From arow0 up to, but not including, maxarray; the array is told arow0 as well.
    const std::span<Sample> rows = a.rows(a.arow0(), a.maxarray() - a.arow0());
    return Array<Row>({reinterpret_cast<Row*>(rows.data()), rows.size()}, a.arow0());
}

// The library works on copies of the variables, and marks the parameters that name those it has changed.
struct VariableCopies {
    // Both vectors follow the order of declaration, so one index serves a variable and its copies.
    explicit VariableCopies(std::span<const ControlSig> declared)
        : values(declared.size()), novalues(declared.size()) {
        for (std::size_t i = 0; i < declared.size(); ++i) {
            values[i] = declared[i].value;
            novalues[i] = declared[i].novalue ? 1 : 0;
        }
    }

    void copy_back(const Step& step) const {
        for (int slot = 0; slot < parammax; ++slot) {
            // A mark belongs to a parameter slot, not to a variable. The slot's number is the
            // index among the copies, while step.variable finds the variable itself.
            if (marks[slot] != 1) continue;
            const int index = step.int16(slot);
            ControlSig& variable = step.variable(slot);
            variable.set(values.at(index));
            // Set after the value, so that the library's flag has the last word.
            variable.novalue = novalues.at(index) == 1;
        }
    }

    std::vector<double> values;
    std::vector<Integer> novalues;
    std::array<Integer, parammax> marks{};
};

}  // namespace

// Must have run before zuser, which uses run.extension without testing it. A registered library
// takes precedence over the file in the program's folder.
void load_extension(Run& run) {
    const auto registered = component::registered_server(usrFunction::class_id);
    run.extension = std::make_shared<Extension>(registered.value_or(run.apppath.path() / nudrel::file_name));
}

void zuser(Step& step) {
    Run& run = step.run;
    // The run may be halted while the library shows its message; the library must stay until it returns.
    const std::shared_ptr<const Extension> extension = run.extension;

    // Declared before function, and so destroyed after it: the library holds on to the host
    // through that object.
    component::DesktopHost host(run.desktop, run.folder);
    const auto function = create<usrFunction>(extension->functions);
    check(function.as<component::Hosted>()->set_host(host));

    const auto command = create<usrCommandListItem>(extension->commands);
    Objects<usrArraySpec, 2> arrays(extension->arrays);
    // All parammax objects are made, but only the first paramtotal are filled from the command.
    Objects<usrSingleParam, parammax> parameters(extension->parameters);
    send(run.thiscommand, *command);
    for (int i = 0; i < std::ssize(run.arrayid); ++i) send(run.arrayid[i], arrays[i]);
    for (int i = 0; i < run.thiscommand.paramtotal; ++i) send(run.param[i], parameters[i]);
    VariableCopies variables(run.ctrl.declared());

    // Every argument goes by reference, so each is a copy that the library is free to change.
    Integer firstout = integer(run.bound.firstout), out1 = integer(run.bound.out);
    Integer in1 = integer(run.bound.in1), in2 = integer(run.bound.in2);
    Array<Row> a = lend(run.a);
    Integer blockmode = component::to_flag(run.blockmode), maxarray = integer(run.a.maxarray());
    usrCommandListItem* thiscommand = command.get();
    Array<usrArraySpec*> arrayid = arrays.lend();
    Array<usrSingleParam*> param = parameters.lend();
    // These arrays stand for the vectors in variables, from which copy_back later takes the
    // results.
    Array<double> values(variables.values);
    Array<Integer> novalues(variables.novalues), marks(variables.marks);
    // A library that sets neither flag has not bypassed the command, and counts as failed.
    Integer bypass = component::flag_false, done = component::flag_false;
    check(function->zuser(firstout, out1, in1, in2, a, blockmode, maxarray, thiscommand, arrayid, param,
                          values, novalues, marks, bypass, done));

    // A bypassed command takes over neither variables nor the description of an array.
    if (bypass == component::flag_true) {
        step.bypass();
    } else {
        variables.copy_back(step);
        // out1 picks one of the two array objects, so other numbers are refused. The description
        // goes to the index in run.bound.out, whatever out1 says.
        const bool has_output = run.bound.out != Binding::none && (out1 == 0 || out1 == 1);
        if (has_output) run.arrayid[run.bound.out] = receive(arrays[out1]);
    }
    // Tested last, so changed variables have been taken over even when the library reports a
    // failure.
    if (!done) throw Failure();  // the library has said so itself, and the log gets no entry
}

}  // namespace vorlan
