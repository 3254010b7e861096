/*
 * Declares the object that serves the 'user' command with the host it has been given.
 */
#pragma once

#include "extlib/object.h"
#include "platform/component_host.h"

namespace vorlan::nudrel {

class FunctionObject final : public DispatchObject<usrFunction, component::Hosted> {
    Result zuser(Integer& firstout, Integer& out1, Integer& in1, Integer& in2, Array<Row>& a,
                 Integer& blockmode, Integer& maxarray, usrCommandListItem*& thiscommand,
                 Array<usrArraySpec*>& arrayid, Array<usrSingleParam*>& param, Array<double>& VarVvalue,
                 Array<Integer>& VarVnovalue, Array<Integer>& usrModControlSig, Integer& bypass,
                 Integer& done) noexcept override;

    Result set_host(component::Host& host) noexcept override;

    // Null until set_host is called, and zuser returns failed while it is. Nothing here deletes
    // the host, which must stay alive as long as zuser may be called.
    component::Host* host_ = nullptr;
};

}  // namespace vorlan::nudrel
