#pragma once

#include <cstdint>

// A millisecond stopwatch over the platform's millisecond clock. Its one
// instance g_Timer is the game's only clock: started once at start-up and
// never stopped, so every time value of the game counts milliseconds from
// that start, also while the game is paused. All arithmetic wraps at 32
// bits like the platform clock itself.
class Timer {
public:
    Timer();

    virtual void Start();
    // Milliseconds since Start, as a signed 32-bit number.
    virtual int Elapsed();
    // 1 once `interval` milliseconds have passed since *mark, which then
    // moves to now; else 0 with the mark unchanged.
    virtual int IntervalPassed(int* mark, int interval);
    // Now, while now lies before start + duration; else -1.
    virtual int ElapsedWithin(int start, int duration);

protected:
    std::uint32_t startTime;
};

// Defined with the shell's globals.
extern Timer g_Timer;
