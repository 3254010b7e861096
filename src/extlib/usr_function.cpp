/*
 * Runs one call of the host's 'user' command: the arguments are bundled into a Call, the
 * sub-command works on them under a guard, and the outcome goes back through done and, on failure,
 * a message box. set_host has to come before zuser, which otherwise fails at once.
 */
#include "extlib/usr_function.h"

#include "extlib/sub_commands.h"

namespace vorlan::nudrel {

Result FunctionObject::set_host(component::Host& host) noexcept {
    host_ = &host;
    return Result::ok;
}

Result FunctionObject::zuser(Integer& firstout, Integer& out1, Integer& in1, Integer& in2, Array<Row>& a,
                             Integer& blockmode, Integer& maxarray, usrCommandListItem*& thiscommand,
                             Array<usrArraySpec*>& arrayid, Array<usrSingleParam*>& param,
                             Array<double>& VarVvalue, Array<Integer>& VarVnovalue,
                             Array<Integer>& usrModControlSig, Integer& bypass, Integer& done) noexcept {
    if (!host_) return Result::failed;
    const Call call{*host_,   firstout,    out1,    in1,   in2,       a,           blockmode,
                    maxarray, thiscommand, arrayid, param, VarVvalue, VarVnovalue, usrModControlSig};

    // An overflow in here is the library's to report, so the caller must not find its flag raised.
    const ForeignArithmetic own_flags;
    // Flags left from earlier work would otherwise be taken by check_arithmetic for faults of this
    // sub-command.
    clear_arithmetic_faults();

    const Result outcome = component::guarded([&] {
        if (call.number(slot::bypass) == 1) {
            bypass = component::flag_true;
        } else {
            run_sub_command(call);
            check_arithmetic();
        }
    });

    // On failure the call returns whatever message_box returns, so it is done that tells the
    // caller whether the command succeeded.
    done = component::to_flag(outcome == Result::ok);
    if (done) return Result::ok;
    constexpr std::u16string_view message = u"Error found in 'user' command";
    return host_->message_box(Text(message));
}

}  // namespace vorlan::nudrel
