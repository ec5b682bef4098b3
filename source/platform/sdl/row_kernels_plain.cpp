// The plain versions of the row steps, for every processor, and the
// reference the vector versions are tested against.

#include <cstring>

#include "platform/sdl/row_kernels.h"

namespace sdl_backend {

namespace {

void Expand(const std::uint8_t* indices, const std::uint32_t* colours, std::uint32_t* out,
            int count) {
    for (int i = 0; i < count; ++i) {
        out[i] = colours[indices[i]];
    }
}

void Stretch(const std::uint32_t* expanded, const ColumnPlan& plan, std::uint32_t* out) {
    for (int x = 0; x < plan.width; ++x) {
        out[x] = expanded[plan.source[x]];
    }
}

void Store(const std::uint32_t* row, std::uint32_t* destination, int count) {
    std::memcpy(destination, row, static_cast<std::size_t>(count) * sizeof row[0]);
}

void Finish() {}

}  // namespace

const RowKernels& PlainKernels() {
    static const RowKernels kernels{Expand, Stretch, Store, Finish};
    return kernels;
}

}  // namespace sdl_backend
