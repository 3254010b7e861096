// The same work as the lists do, written as a user of each library would write it.
#pragma once

#include <complex>
#include <vector>

#include "workloads.h"

namespace vorlan::bench {

using Coefficients = std::vector<std::complex<float>>;

std::vector<Peer> link_peers(int bits_per_symbol, int symbols, double sigma);
std::vector<Peer> fir_peers(const Coefficients& taps);
std::vector<Peer> awgn_peers();
std::vector<Peer> iir_peers(const Coefficients& sections);  // b0, b1, b2, a1 and a2 of each
std::vector<Peer> fft_peers(int points);
std::vector<Peer> control_loop_peers();

}  // namespace vorlan::bench
