/*
 * Decides at run time which way of doing the per-pixel work this processor can run, and hands out
 * its row kernels. KernelsFor falls back to the plain kernels for any path CanRun refuses, so a
 * caller may pass any path.
 */
#include "platform/sdl/vector_path.h"

#include "platform/sdl/row_kernels.h"

namespace sdl_backend {

// The vector versions are built only for x86-64 (see CMakeLists.txt); on
// other processors only the plain path exists.
bool CanRun(VectorPath path) {
    switch (path) {
        case VectorPath::Plain:
            return true;
#if defined(__x86_64__)
        case VectorPath::Sse2:
            return true;
        case VectorPath::Avx2:
            return __builtin_cpu_supports("avx2") != 0;
#endif
        // On other processors, Sse2 and Avx2 land here and are refused.
        default:
            return false;
    }
}

VectorPath FastestPath() {
    VectorPath fastest = VectorPath::Plain;
    // kVectorPaths runs from slowest to fastest, so the last path accepted wins: Sse2 on an x86-64
    // processor without AVX2.
    for (VectorPath path : kVectorPaths) {
        if (CanRun(path)) {
            fastest = path;
        }
    }
    return fastest;
}

const char* NameOf(VectorPath path) {
    switch (path) {
        case VectorPath::Plain:
            return "plain";
        case VectorPath::Sse2:
            return "sse2";
        case VectorPath::Avx2:
            return "avx2";
    }
    return "?";
}

const RowKernels& KernelsFor(VectorPath path) {
    if (!CanRun(path)) {
        return PlainKernels();
    }
#if defined(__x86_64__)
    if (path == VectorPath::Avx2) {
        return Avx2Kernels();
    }
    if (path == VectorPath::Sse2) {
        return Sse2Kernels();
    }
#endif
    return PlainKernels();
}

}  // namespace sdl_backend
