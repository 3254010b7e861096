// The three classes that only hold values. A new object holds zeros and empty texts.
#pragma once

#include "extlib/object.h"

namespace vorlan::nudrel {

// Serves getters and setters alike: the first argument receives, so a getter passes its field
// second and a setter passes it first. The overrides are noexcept, so an exception from copying a
// text has to become a Result inside guarded.
template <class Target, class Source>
Result assign(Target& target, const Source& source) noexcept {
    // Target(source) is complete before the assignment starts, so a failed conversion leaves the
    // old value.
    return component::guarded([&] { target = Target(source); });
}

class CommandListItemObject final : public DispatchObject<usrCommandListItem> {
    Result get_paramtotal(Integer& count) noexcept override { return assign(count, paramtotal_); }
    Result let_paramtotal(Integer count) noexcept override { return assign(paramtotal_, count); }
    Result get_nameabbrev(Text& mnemonic) noexcept override { return assign(mnemonic, nameabbrev_); }
    Result let_nameabbrev(Text mnemonic) noexcept override { return assign(nameabbrev_, mnemonic); }

    // The factory makes objects with new and no parentheses, which would leave a plain number
    // indeterminate without its initialiser.
    Integer paramtotal_ = 0;
    component::WideString nameabbrev_;
};

// Only stores the numbers: whether the rows exist is settled when Call slices the work area with
// them.
class ArraySpecObject final : public DispatchObject<usrArraySpec> {
    Result get_elements(Integer& length) noexcept override { return assign(length, elements_); }
    Result let_elements(Integer length) noexcept override { return assign(elements_, length); }
    Result get_first(Integer& row) noexcept override { return assign(row, first_); }
    Result let_first(Integer row) noexcept override { return assign(first_, row); }
    Result get_cname(Text& name) noexcept override { return assign(name, cname_); }
    Result let_cname(Text name) noexcept override { return assign(cname_, name); }

    Integer elements_ = 0;
    Integer first_ = 0;
    component::WideString cname_;
};

// The number and the text are separate fields: setting one changes neither the other nor the type.
class SingleParamObject final : public DispatchObject<usrSingleParam> {
    Result get_ptype(Text& type) noexcept override { return assign(type, ptype_); }
    Result let_ptype(Text type) noexcept override { return assign(ptype_, type); }
    Result get_pvalue(double& number) noexcept override { return assign(number, pvalue_); }
    Result let_pvalue(double number) noexcept override { return assign(pvalue_, number); }
    Result get_pstring(Text& text) noexcept override { return assign(text, pstring_); }
    Result let_pstring(Text text) noexcept override { return assign(pstring_, text); }

    component::WideString ptype_;
    double pvalue_ = 0;
    component::WideString pstring_;
};

}  // namespace vorlan::nudrel
