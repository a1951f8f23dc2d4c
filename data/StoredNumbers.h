// Arithmetic on the stored totals and counters.
#pragma once

// A total or a counter never wraps: it stops at the end of int's range, where undefined behaviour would
// otherwise start.
class StoredNumbers {
public:
    // a + b, or a - b, held at the ends of int's range instead of overflowing.
    static int SaturatingAdd(int a, int b);
    static int SaturatingSubtract(int a, int b);
};
