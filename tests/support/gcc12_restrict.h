#pragma once
// GCC 12 at -O2 and above warns of overlapping copies inside the inlined code of
// std::string when a short literal is assigned or prepended (its bug 105329, fixed in
// later releases). The warning is false; test files where it fires include this header
// after their other includes, which silences it for the rest of that file alone.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
