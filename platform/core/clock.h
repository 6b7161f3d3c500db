// The session clock.
//
// Real by default. A test or a script can make it virtual: it then stands still at a chosen local
// date and time and moves only when advanced, so timers and file dates are reproducible. now_ms()
// counts milliseconds since the session started and never goes back, also across a switch between
// real and virtual time; GetTickCount is its low 32 bits.
#pragma once

#include <cstdint>

namespace orv::core {

struct LocalTime {
    int year = 1980;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int day_of_week = 2; // 0 = Sunday; 1 January 1980 was a Tuesday
};

std::uint64_t now_ms();
LocalTime now_local();

// Makes the clock virtual, standing at the given local time (its day_of_week is ignored and
// computed). A date outside 1601..9999 or an invalid field is clamped to a valid value.
void set_virtual_clock(const LocalTime& local);
// Moves a virtual clock forward; does nothing to a real clock.
void advance_virtual_clock(std::uint64_t ms);
// Goes back to the host's clock (now_ms() keeps counting from where it stands).
void use_real_clock();
bool clock_is_virtual();

// Calendar helpers shared with the DOS layer's dates.
int day_of_week(int year, int month, int day); // 0 = Sunday
int days_in_month(int year, int month);

} // namespace orv::core
