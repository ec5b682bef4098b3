#pragma once

// The ways the SDL backend's per-pixel work can be done on this processor.
// Each does exactly the same work, pixel for pixel; they differ only in how
// many pixels an instruction handles. The plain way runs on every processor;
// the others are chosen at run time, from what the processor says it offers.

namespace sdl_backend {

enum class VectorPath {
    Plain,  // portable C++, every processor
    Sse2,   // 16-byte vectors and streaming stores: every x86-64 processor
    Avx2,   // 32-byte vectors, shuffles across them and gathers
};

inline constexpr VectorPath kVectorPaths[] = {VectorPath::Plain, VectorPath::Sse2,
                                              VectorPath::Avx2};

// Whether this processor can run the path. Always true for Plain.
bool CanRun(VectorPath path);

// The fastest path this processor can run.
VectorPath FastestPath();

const char* NameOf(VectorPath path);

}  // namespace sdl_backend
