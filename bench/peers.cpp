/*
 * Does the benchmarked work with IT++, liquid and Lua, to give the command lists something to be
 * measured against. Each function returns named closures that take a number of passes. The caller
 * times the whole call, set-up included, so the passes have to be many enough for the set-up to
 * count for little. Parameters are captured by copy, because the closures run after the function
 * has returned.
 */
#include "peers.h"

#include <benchmark/benchmark.h>
#include <itpp/itcomm.h>
#include <itpp/itsignal.h>
#include <liquid/liquid.h>

#include <lua.hpp>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace vorlan::bench {
namespace {

using benchmark::DoNotOptimize;
using Block = std::vector<std::complex<float>>;

// Releases a C library's handle with the library's own function, also when an exception leaves the
// scope, as with_lua may cause.
template <class Object, class Destroy>
auto owned(Object* object, Destroy destroy) {
    return std::unique_ptr<Object, Destroy>(object, destroy);
}

Block liquid_noise(int length = block_length) {
    Block block(length);
    for (std::complex<float>& x : block) crandnf(&x);
    return block;
}

}  // namespace

std::vector<Peer> link_peers(int bits_per_symbol, int symbols, double sigma) {
    const auto with_itpp = [=](int passes) {
        const itpp::QAM modem(1 << bits_per_symbol);
        itpp::AWGN_Channel channel(2 * sigma * sigma);
        itpp::BERC counter;
        itpp::bvec sent, detected;
        itpp::cvec points;
        while (passes-- > 0) {
            itpp::randb(symbols * bits_per_symbol, sent);
            modem.modulate_bits(sent, points);
            modem.demodulate_bits(channel(points), detected);
            counter.count(sent, detected);
        }
        DoNotOptimize(counter.get_errors());
    };
    const auto with_liquid = [=](int passes) {
        const std::string scheme =
            bits_per_symbol == 2 ? "qpsk" : "qam" + std::to_string(1 << bits_per_symbol);
        const auto modem = owned(modemcf_create(liquid_getopt_str2mod(scheme.c_str())), modemcf_destroy);
        const auto source = owned(msequence_create_default(15), msequence_destroy);
        unsigned errors = 0;
        // The modem is called for one symbol at a time, so passes and symbols merge into a single
        // loop.
        for (int n = 0; n < passes * symbols; ++n) {
            const unsigned sent = msequence_generate_symbol(source.get(), bits_per_symbol);
            std::complex<float> point;
            modemcf_modulate(modem.get(), sent, &point);
            cawgn(&point, static_cast<float>(sigma * std::numbers::sqrt2));
            unsigned detected = 0;
            modemcf_demodulate(modem.get(), point, &detected);
            // Counts the bits that differ: 0101 sent and 0111 detected add 1.
            errors += count_bit_errors(sent, detected);
        }
        DoNotOptimize(errors);
    };
    return {{"IT++", with_itpp}, {"liquid", with_liquid}};
}

std::vector<Peer> fir_peers(const Coefficients& taps) {
    const auto with_itpp = [=](int passes) {
        using Complex = std::complex<double>;
        itpp::cvec coefficients(static_cast<int>(taps.size()));
        for (int k = 0; k < coefficients.size(); ++k) coefficients[k] = taps[k];
        itpp::MA_Filter<Complex, Complex, Complex> filter(coefficients);
        const itpp::cvec in = itpp::randn_c(block_length);
        while (passes-- > 0) DoNotOptimize(filter(in));
    };
    const auto with_liquid = [=](int passes) {
        // A copy, because the captured taps are const and liquid asks for a pointer to mutable
        // data.
        Coefficients h = taps;
        const auto filter = owned(firfilt_cccf_create(h.data(), h.size()), firfilt_cccf_destroy);
        Block in = liquid_noise(), out(block_length);
        while (passes-- > 0) firfilt_cccf_execute_block(filter.get(), in.data(), block_length, out.data());
    };
    return {{"IT++", with_itpp}, {"liquid", with_liquid}};
}

std::vector<Peer> awgn_peers() {
    // The noise is the work here, so it is made inside the loop; the filters make theirs once,
    // before it.
    const auto with_itpp = [](int passes) {
        itpp::cvec noise;
        while (passes-- > 0) itpp::randn_c(block_length, noise);
        DoNotOptimize(noise);
    };
    const auto with_liquid = [](int passes) {
        while (passes-- > 0) DoNotOptimize(liquid_noise());
    };
    return {{"IT++", with_itpp}, {"liquid", with_liquid}};
}

std::vector<Peer> iir_peers(const Coefficients& sections) {
    const auto with_liquid = [=](int passes) {
        Coefficients b, a;
        // There are five coefficients to a section, so their number must be a multiple of 5, or
        // the iterator would step over the end. liquid also wants a0, which is 1: four sections
        // turn 20 values into 12 for b and 12 for a.
        for (auto c = sections.begin(); c != sections.end(); c += 5) {
            b.insert(b.end(), {c[0], c[1], c[2]});
            a.insert(a.end(), {1, c[3], c[4]});
        }
        const auto filter =
            owned(iirfilt_cccf_create_sos(b.data(), a.data(), b.size() / 3), iirfilt_cccf_destroy);
        Block in = liquid_noise(), out(block_length);
        while (passes-- > 0) iirfilt_cccf_execute_block(filter.get(), in.data(), block_length, out.data());
    };
    return {{"liquid", with_liquid}};
}

std::vector<Peer> fft_peers(int points) {
    const auto with_itpp = [=](int passes) {
        const itpp::cvec in = itpp::randn_c(points);
        itpp::cvec out;
        while (passes-- > 0) itpp::fft(in, out);
    };
    const auto with_liquid = [=](int passes) {
        Block in = liquid_noise(points), out(points);
        // The plan keeps pointers to both blocks, so they need their full size before it is made
        // and must not be resized after.
        const auto plan =
            owned(fft_create_plan(points, in.data(), out.data(), LIQUID_FFT_FORWARD, 0), fft_destroy_plan);
        while (passes-- > 0) fft_execute(plan.get());
    };
    return {{"IT++", with_itpp}, {"liquid", with_liquid}};
}

std::vector<Peer> control_loop_peers() {
    // Does the same steps as the list in control_loop, with the state in local variables; the
    // phase at the end of a pass gives the error of the next. In the first pass err is 0.25,
    // filtered 0.025 and integral 0.0000025.
    constexpr const char* program = R"(
        local passes = ...
        local pi = math.pi
        local filtered, integral, cycles, carry, phase = 0.0, 0.0, 0.0, 0.0, 0.0
        for n = 1, passes do
            local err = 0.25 - phase
            filtered = err * 0.1 + (1 - 0.1) * filtered
            integral = filtered * 1e-4 + integral
            cycles = cycles + integral
            if cycles >= 1 then carry = 1.0 elseif cycles < 0 then carry = -1.0 else carry = 0.0 end
            cycles = (cycles % 1 + 1) % 1
            phase = 2 * pi * cycles
        end
        return phase
    )";
    const auto with_lua = [=](int passes) {
        const auto lua = owned(luaL_newstate(), lua_close);
        luaL_openlibs(lua.get());
        luaL_loadstring(lua.get(), program);
        // The compiled chunk is already on the stack, and its argument has to lie above it for
        // lua_pcall to take both.
        lua_pushinteger(lua.get(), passes);
        if (lua_pcall(lua.get(), 1, 1, 0) != LUA_OK) throw std::runtime_error(lua_tostring(lua.get(), -1));
    };
    return {{"Lua", with_lua}};
}

}  // namespace vorlan::bench
