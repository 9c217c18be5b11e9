#pragma once

// Sequentially consistent counter updates for reference counts shared between threads.
class Zt_Atomic_gcc
{
public:
    static void increment(int volatile* value) { __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST); }

    // Returns the new value.
    static int decrement(int volatile* value) { return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST); }
};
