#pragma once

// Header only: a benchmark's main around its body. A failure that reaches
// it (the database server gone, a statement refused, a stand-in answering
// with an error) is printed with the program's name and ends the run with 1,
// never with an uncaught exception.

#include <cstdio>
#include <exception>
#include <utility>

namespace kalmora::bench {

template <class TBody>
int RunReported(const char *aProgram, TBody &&aBody)
{
    try {
        return std::forward<TBody>(aBody)();
    } catch (const std::exception &e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", aProgram, e.what());
    } catch (...) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: unknown error\n", aProgram);
    }
    return 1;
}

} // namespace kalmora::bench
