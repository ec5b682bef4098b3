#pragma once

// The fastest turning of an 8-bit frame into 32-bit pixels (0x00RRGGBB)
// through a palette that this CPU allows, for peer/sdl_software: the SDL
// program that the game's presentation is held against should not lose
// for a slow conversion of its own. Where the CPU has AVX-512 byte
// permutes, 64 pixels at a time are looked up in the palette's red, green
// and blue bytes; elsewhere a table of every pair of indices turns two
// pixels at a time, the plain path.

#include <cstdint>
#include <memory>

namespace bench {

class PaletteConversion {
public:
    // The 256 colours as 0x00RRGGBB.
    explicit PaletteConversion(const std::uint32_t* colours);

    // Writes width x height pixels, `outPitch` bytes from row to row, from
    // the indices, `pitch` bytes from row to row.
    void Convert(const std::uint8_t* indices, int width, int height, int pitch, void* out,
                 int outPitch) const;
    // The same through the plain path, whatever the CPU offers.
    void ConvertPlainly(const std::uint8_t* indices, int width, int height, int pitch, void* out,
                        int outPitch) const;

    bool UsesVectorCode() const { return vector; }

private:
    void PairsRow(const std::uint8_t* in, int from, int width, std::uint8_t* out) const;
    void PermuteRow(const std::uint8_t* in, int width, std::uint8_t* out) const;

    bool vector = false;
    std::uint32_t single[256];
    std::uint8_t red[256];
    std::uint8_t green[256];
    std::uint8_t blue[256];
    // Entry i holds the two pixels of the two indices whose bytes, read
    // from memory as one 16-bit value, make i: 512 KB, so on the heap.
    std::unique_ptr<std::uint64_t[]> pairs;
};

}  // namespace bench
