#pragma once

#include <ctime>

// A tick of the monotonic clock in microseconds, split into two 32-bit words.
struct Zt_Time64
{
    unsigned int uiHigh;
    unsigned int uiLow;
};

// The monotonic clock (CLOCK_MONOTONIC) in microseconds.
Zt_Time64 Zt_GetTicks64();

// Milliseconds of a tick value; wraps at 32 bits.
unsigned int Zt_GetMS(Zt_Time64 const& time);

unsigned long long Zt_GetMicroSec(Zt_Time64 const& time);

// Sleeps (busy == 0) or spins on the clock (busy != 0) for at least ms
// milliseconds. Always returns true.
bool Zt_Wait(unsigned int ms, unsigned int busy);

// CLOCK_MONOTONIC ms milliseconds from now, for waits against a deadline.
timespec Zt_DeadlineAfter(unsigned int ms);
