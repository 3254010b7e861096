// Vector arithmetic for the few loops in which a long simulation spends its time. A kernel is written once,
// for any width, and compiled for each; the widest that the processor has is chosen at run time. Every lane
// rounds just as a scalar would, so the width never changes a bit of a result.
#pragma once

#include <cstddef>
#include <cstring>
#include <utility>

#ifdef __x86_64__
#include <immintrin.h>
#define VORLAN_AVX2 gnu::target("avx2,fma")
#define VORLAN_AVX512 gnu::target("avx2,fma,avx512f,avx512vl,avx512dq,avx512bw")
#endif

namespace vorlan {

template <class Number, std::size_t Width>
struct VectorOf {
    typedef Number Type __attribute__((vector_size(Width * sizeof(Number))));
};

// It has the arithmetic operators, lane by lane; a scalar operand stands for itself in every lane.
template <class Number, std::size_t Width>
using Vector = typename VectorOf<Number, Width>::Type;

template <class AnyVector>
AnyVector load(const void* source) {
    AnyVector vector;
    std::memcpy(&vector, source, sizeof vector);
    return vector;
}

template <class AnyVector>
void store(void* target, AnyVector vector) {
    std::memcpy(target, &vector, sizeof vector);
}

// The operations for which the compilers need to be told the instruction. Vectors go by reference
// here, because code for different units passes them differently by value.
namespace instruction {

template <class Doubles>
void fill(double x, Doubles& result) {
    result = Doubles{x, x};
}
template <class Doubles>
void hold(Doubles&) {}
template <class Singles, class Doubles>
void widen(const Singles& x, Doubles& result) {
    result = Doubles{x[0], x[1]};
}
template <class Doubles>
void accumulate(const Doubles& x, const Doubles& y, Doubles& sum) {
    sum += x * y;
}

#ifdef __x86_64__
[[VORLAN_AVX2]] inline void fill(double x, Vector<double, 4>& result) {
    result = _mm256_set1_pd(x);
}
[[VORLAN_AVX512]] inline void fill(double x, Vector<double, 8>& result) {
    result = _mm512_set1_pd(x);
}
[[VORLAN_AVX2]] inline void hold(Vector<double, 4>& x) {
    asm("" : "+v"(x));
}
[[VORLAN_AVX512]] inline void hold(Vector<double, 8>& x) {
    asm("" : "+v"(x));
}
[[VORLAN_AVX2]] inline void widen(const Vector<float, 4>& x, Vector<double, 4>& result) {
    result = _mm256_cvtps_pd(x);
}
[[VORLAN_AVX512]] inline void widen(const Vector<float, 8>& x, Vector<double, 8>& result) {
    result = _mm512_maskz_cvtps_pd(0xff, x);
}
[[VORLAN_AVX2]] inline void accumulate(const Vector<double, 4>& x, const Vector<double, 4>& y,
                                       Vector<double, 4>& sum) {
    sum = _mm256_fmadd_pd(x, y, sum);
}
[[VORLAN_AVX512]] inline void accumulate(const Vector<double, 8>& x, const Vector<double, 8>& y,
                                         Vector<double, 8>& sum) {
    sum = _mm512_fmadd_pd(x, y, sum);
}
#endif

}  // namespace instruction

// The vectors of one width, and what the operators cannot do with them.
template <std::size_t Width>
struct Lanes {
    static constexpr std::size_t width = Width;
    using Doubles = Vector<double, Width>;
    using Singles = Vector<float, Width>;

    static Doubles fill(double x) {
        Doubles result;
        instruction::fill(x, result);
        return result;
    }
    // Keeps the vector in a register, where the compiler would load it again for each use.
    static Doubles load_once(const double* source) {
        auto x = load<Doubles>(source);
        instruction::hold(x);
        return x;
    }

    static Singles narrow(Doubles x) { return __builtin_convertvector(x, Singles); }
    static Doubles widen(Singles x) {
        Doubles result;
        instruction::widen(x, result);
        return result;
    }

    // Refills each pair of lanes from its own two: pairs<1, 0> swaps them, pairs<0, 0> repeats the first.
    template <std::size_t first, std::size_t second>
    static Doubles pairs(Doubles x) {
        return [&]<std::size_t... i>(std::index_sequence<i...>) {
            return __builtin_shufflevector(x, x, (i - i % 2 + (i % 2 == 0 ? first : second))...);
        }
        (std::make_index_sequence<Width>());
    }

    // x·y + z, where x and y hold single-precision values. Their product is exact, so it makes no
    // difference that the wider units fuse the two operations.
    static Doubles multiply_add(Doubles x, Doubles y, Doubles z) {
        instruction::accumulate(x, y, z);
        return z;
    }
};

// How many doubles the processor's vectors hold: 2, 4 or 8. The environment variable VORLAN_LANES can lower
// it, so that one machine tests every width.
int vector_width();

#ifdef __x86_64__
// Everything that the kernel calls is inlined here, and so compiled for the wider unit.
template <class Kernel>
[[VORLAN_AVX2, gnu::flatten]] auto on_avx2(Kernel& kernel) {
    return kernel(Lanes<4>());
}

template <class Kernel>
[[VORLAN_AVX512, gnu::flatten]] auto on_avx512(Kernel& kernel) {
    return kernel(Lanes<8>());
}
#endif

// Calls kernel(lanes) with the widest Lanes. Plain loops inside it are vectorised at that width as well.
// A build that does not inline keeps to the narrowest: the kernel would align its vectors too loosely.
template <class Kernel>
auto on_widest_vectors(Kernel kernel) {
#if defined(__x86_64__) && !defined(__NO_INLINE__)
    if (vector_width() == 8) return on_avx512(kernel);
    if (vector_width() == 4) return on_avx2(kernel);
#endif
    return kernel(Lanes<2>());
}

}  // namespace vorlan
