#pragma once
// The SSE2 fast paths are built where the compiler offers SSE2, unless the build turns
// them off (the CALSUM_SIMD option); each keeps a plain path beside it that a test
// compares it with, and that such a build compiles and runs instead.
#if defined(__SSE2__) && !defined(CALSUM_NO_SIMD)
#define CALSUM_SSE2 1
#include <emmintrin.h>
#else
#define CALSUM_SSE2 0
#endif
