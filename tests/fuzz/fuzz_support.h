#pragma once

#include "support/temp_dir.h"

#include <cstdio>
#include <cstdlib>

namespace qx418::fuzz {

// A broken property ends the run like a crash, so libFuzzer keeps the input
// that broke it as the reproducer.
[[noreturn]] inline void PropertyBroken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

// One scratch folder for the whole run of a target, for the files it hands to
// code that reads by path.
inline const test::TempDir& Scratch() {
    static const test::TempDir dir;
    return dir;
}

} // namespace qx418::fuzz

#define FUZZ_REQUIRE(condition)                                                                    \
    ((condition) ? void() : ::qx418::fuzz::PropertyBroken(#condition, __FILE__, __LINE__))
