/*
 * Holds the 256 colours of one palette, copied in at construction and freed by Release when its
 * count of references reaches zero; construction and destruction are reported to the core
 * counters. SetEntries and GetEntries first ask made.Usable() whether the object may be used, then
 * reject a null array or a range past entry 255. A change to the palette attached to the primary
 * surface is shown on the screen at once.
 */
#include "platform/palette.h"

#include "platform/core_counters.h"
#include "platform/display_state.h"
#include "platform/surface.h"

namespace platform {

namespace {

// True when [start, start + count) lies within the 256 entries.
bool InRange(DWORD start, DWORD count) { return start <= 256 && count <= 256 - start; }

}  // namespace

Palette::Palette(const PALETTEENTRY* entries, const IDirectDraw* maker) : made(maker) {
    for (int i = 0; i < 256; ++i) {
        colours[i] = entries[i];
    }
    counters::PaletteMade();
}

Palette::~Palette() { counters::PaletteGone(); }

HRESULT Palette::SetEntries(DWORD, DWORD start, DWORD count, const PALETTEENTRY* entries) {
    if (const HRESULT usable = made.Usable(); usable != DD_OK) {
        return usable;
    }
    // InRange checks start first, so 256 - start cannot wrap: start 250 with count 6 passes, and
    // count 7 fails.
    if (entries == nullptr || !InRange(start, count)) {
        return DDERR_INVALIDPARAMS;
    }
    for (DWORD i = 0; i < count; ++i) {
        colours[start + i] = entries[i];
    }
    // The primary surface's palette is the screen's: new colours show at
    // once, on whatever picture the screen holds.
    Surface* primary = display_state::Primary();
    if (primary != nullptr && primary->AttachedPalette() == this) {
        primary->ShowIfScreen();
    }
    return DD_OK;
}

HRESULT Palette::GetEntries(DWORD, DWORD start, DWORD count, PALETTEENTRY* entries) {
    if (const HRESULT usable = made.Usable(); usable != DD_OK) {
        return usable;
    }
    if (entries == nullptr || !InRange(start, count)) {
        return DDERR_INVALIDPARAMS;
    }
    for (DWORD i = 0; i < count; ++i) {
        entries[i] = colours[start + i];
    }
    return DD_OK;
}

ULONG Palette::AddRef() { return ++references; }

// The object deletes itself when the count reaches zero, so the caller must not touch it after a
// return of 0.
ULONG Palette::Release() {
    const ULONG left = --references;
    if (left == 0) {
        delete this;
    }
    return left;
}

}  // namespace platform
