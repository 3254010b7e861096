// The number rules: how values are narrowed, and how an arithmetic fault is noticed.
#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace vorlan {

// A run-time fault: an overflow, a division by zero, an index out of range, a failed file operation.
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fault(const char* cause);

// Whether a value, rounded, lies in the range of the narrower type.
constexpr bool fits_int16(double x) {
    return x >= -32768.5 && x < 32767.5;
}
constexpr bool fits_int32(double x) {
    return x >= -2147483648.5 && x < 2147483647.5;
}
constexpr bool fits_single(double x) {
    return x > -0x1.ffffffp127 && x < 0x1.ffffffp127;
}

// The nearest integer, halves to even; a fault outside the 16-bit range.
inline int to_int16(double x) {
    if (!fits_int16(x)) fault("16-bit overflow");
    return static_cast<int>(std::lrint(x));
}

// The nearest integer, halves to even; a fault outside the 32-bit range.
inline std::int32_t to_int32(double x) {
    if (!fits_int32(x)) fault("32-bit overflow");
    return static_cast<std::int32_t>(std::lrint(x));
}

// A rounding step. Overflow raises the status flag like any other operation.
constexpr float to_single(double x) {
    return static_cast<float>(x);
}

// Passes a value on unless it is an infinity or a NaN.
inline double finite_value(double x) {
    if (!std::isfinite(x)) fault("not a finite number");
    return x;
}

// Arithmetic runs unchecked at full speed. The processor's sticky status flags remember an overflow,
// a division by zero or an invalid operand (an underflow is no fault), and they are looked at wherever
// a result could become visible: after each command, and before a log entry, a file write or a drawing.
inline constexpr int arithmetic_faults = FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID;

// On x86-64 this reads the flags of float and double alone, which is quicker than fetestexcept; a
// result computed in long double must pass through finite_value.
inline void check_arithmetic() {
#ifdef __x86_64__
    const bool faulted = (__builtin_ia32_stmxcsr() & arithmetic_faults) != 0;
#else
    const bool faulted = std::fetestexcept(arithmetic_faults) != 0;
#endif
    if (faulted) fault("arithmetic fault");
}

inline void clear_arithmetic_faults() {
    std::feclearexcept(arithmetic_faults);
}

// Brackets code whose arithmetic is not the list's, such as the window toolkit's: the flags are put
// back as they were found.
class ForeignArithmetic {
public:
    ForeignArithmetic() { std::fegetexceptflag(&flags_, arithmetic_faults); }
    ~ForeignArithmetic() { std::fesetexceptflag(&flags_, arithmetic_faults); }
    ForeignArithmetic(const ForeignArithmetic&) = delete;
    ForeignArithmetic& operator=(const ForeignArithmetic&) = delete;

private:
    std::fexcept_t flags_{};
};

}  // namespace vorlan
