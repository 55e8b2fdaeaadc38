// How many allocations the process has made so far (malloc, calloc, realloc,
// the aligned forms and operator new), from the counting allocator that this
// test program links in place of the C library's.
#pragma once

namespace zev2::testing {

long long allocations();

}  // namespace zev2::testing
