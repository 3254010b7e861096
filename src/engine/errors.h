// What can be written to the run log. The words are in data/errmsg.dat.
#pragma once

namespace vorlan {

// Each value is written as code'subcode.
enum class Error {
    wrong_extension = 1000'9901,
    dim_work_area = 1100'1101,
    dim_state_table = 1100'1102,
    dim_variables = 1100'1103,
    dim_pool = 1100'1105,
    run_failed = 1200'0000,  // closes the log
    dft_too_long = 1400'1403,
    state_size = 1500'1503,
    state_store_full = 1500'1504,
    pool_full = 1500'1506,
    bad_table_or_scale = 1600'0000,
    below_table = 1700'1701,
    above_table = 1700'1702,
    unexpected = 1800'0000,
    run_complete = 1900'0000,  // closes the log
    no_data = 2000'0000,
    input_missing = 2000'2001,
    cannot_open = 2100'0000,
    block_not_loaded = 2200'2201,
    plot_in_serial_section = 2200'2202,
    variable_overflow = 2300'0000,
    file_failed = 2400'0000,
    described = 2600'0000,  // the text says what is wrong
    unknown_name = 2600'2610,
    loop_overflow = 2600'2613,
    block_shorter_than_taps = 2600'2616,
    load_too_long = 2600'2617,
    file_too_short = 2600'2618,
    output_too_long = 2600'2619,
    not_in_constellation = 2600'2620,
    bad_window_length = 2600'2621,
    value_out_of_range = 2600'2622,
    output_not_written = 2600'2623,
    lengths_differ = 2600'2624,
    bad_direction = 2600'2625,
    not_power_of_two = 2600'2626,
    bad_interpolation = 2600'2628,
    eye_too_short = 2600'2631,
    bad_length = 2600'2632,
    limits_reversed = 2600'2633,
    no_file_name = 2600'2634,
    output_not_stored = 2600'2635,
    bad_option = 2600'2637,
    search_finished = 2600'2639,
    output_is_input = 2600'2640,
    negative_frequency = 2600'2641,
    complex_coefficients = 2600'2642,
    reference_level_outside = 2600'2643,
    frequencies_not_increasing = 2600'2644,
    reference_frequency_outside = 2600'2645,
    improper_biquad = 2600'2646,
    singular_biquad = 2600'2647,
    run_started = 2700'2701,  // opens the log
    state_too_small = 2800'2801,
    no_state = 2800'2802,
    state_name_differs = 2800'2803,
    unknown_command = 2900'2901,
    state_rows_exhausted = 3100'0000,
    variable_without_value = 3400'0000,
    wrong_version = 3500'3501,
};

constexpr int code_of(Error error) {
    return static_cast<int>(error) / 10000;
}
constexpr int subcode_of(Error error) {
    return static_cast<int>(error) % 10000;
}

// Ends the run after the cause has been reported. A Fault, in contrast, is logged by the executor.
struct Failure {};

// Ends the run when the log itself cannot be written.
struct LogFailure {};

// Abandons a step whose run was halted while the step waited for the user.
struct RunHalted {};

}  // namespace vorlan
