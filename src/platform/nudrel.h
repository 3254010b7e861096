// The type library of Nudrel, the extension library behind the user command: all that the program and
// the library know of each other. Nothing here may change or move without a new identifier.
#pragma once

#include <string_view>

#include "platform/component.h"

namespace vorlan::nudrel {

using component::Array;
using component::Dispatch;
using component::Id;
using component::Integer;
using component::Result;
using component::Text;

inline constexpr std::string_view file_name = "libnudrel.so";
inline constexpr Id type_library{0xb38e'7a41'25dc'4f90, 0x8c12'e64b'97a3'0100};

// The running command.
struct usrCommandListItem : Dispatch {
    static constexpr Id class_id{type_library.high, 0x8c12'e64b'97a3'0110};
    static constexpr Id id{type_library.high, 0x8c12'e64b'97a3'0111};

    virtual Result get_paramtotal(Integer& count) noexcept = 0;
    virtual Result let_paramtotal(Integer count) noexcept = 0;
    virtual Result get_nameabbrev(Text& mnemonic) noexcept = 0;
    virtual Result let_nameabbrev(Text mnemonic) noexcept = 0;
};

// Where an array lies in the work area, and its name.
struct usrArraySpec : Dispatch {
    static constexpr Id class_id{type_library.high, 0x8c12'e64b'97a3'0120};
    static constexpr Id id{type_library.high, 0x8c12'e64b'97a3'0121};

    virtual Result get_elements(Integer& length) noexcept = 0;
    virtual Result let_elements(Integer length) noexcept = 0;
    virtual Result get_first(Integer& row) noexcept = 0;
    virtual Result let_first(Integer row) noexcept = 0;
    virtual Result get_cname(Text& name) noexcept = 0;
    virtual Result let_cname(Text name) noexcept = 0;
};

// One parameter, after its variable has been substituted.
struct usrSingleParam : Dispatch {
    static constexpr Id class_id{type_library.high, 0x8c12'e64b'97a3'0130};
    static constexpr Id id{type_library.high, 0x8c12'e64b'97a3'0131};

    virtual Result get_ptype(Text& type) noexcept = 0;
    virtual Result let_ptype(Text type) noexcept = 0;
    virtual Result get_pvalue(double& number) noexcept = 0;
    virtual Result let_pvalue(double number) noexcept = 0;
    virtual Result get_pstring(Text& text) noexcept = 0;
    virtual Result let_pstring(Text text) noexcept = 0;
};

// A row of the work area.
struct Row {
    float re;  // column 0, the I part
    float im;  // column 1, the Q part
};

// Carries out the command. It must first be given a host, through its interface component::Hosted.
struct usrFunction : Dispatch {
    static constexpr Id class_id{type_library.high, 0x8c12'e64b'97a3'0140};
    static constexpr Id id{type_library.high, 0x8c12'e64b'97a3'0141};

    // A sub-command that fails has shown its own message, and is no failure of the call: `done` is false.
    virtual Result zuser(Integer& firstout,   // the row at which the output begins
                         Integer& out1,       // the output's index in arrayid; -1 when there is none
                         Integer& in1,        // that of the first input
                         Integer& in2,        // that of the second input
                         Array<Row>& a,       // the work area itself
                         Integer& blockmode,  // false in a serial section
                         Integer& maxarray,   // the number of working rows
                         usrCommandListItem*& thiscommand,  // the command
                         Array<usrArraySpec*>& arrayid,     // the two arrays at hand
                         Array<usrSingleParam*>& param,     // 22 of them; the unused ones are empty
                         Array<double>& VarVvalue,          // the value of each declared variable
                         Array<Integer>& VarVnovalue,       // 1 for a variable that has none
                         Array<Integer>& usrModControlSig,  // 1 for a parameter whose variable has changed
                         Integer& bypass,                   // the command skipped itself
                         Integer& done) noexcept = 0;
};

}  // namespace vorlan::nudrel
