// The process entry of the real game: hands control to the game's WinMain
// as the Windows run-time start-up would, after the global objects exist.

#include "platform/backend.h"
#include "platform/standard_descriptors.h"
#include "platform/windows_api.h"

namespace {

// Any non-null value: the game stores its instance handle and never reads it.
HINSTANCE__* const kInstance = reinterpret_cast<HINSTANCE__*>(std::uintptr_t{0x400000});

}  // namespace

int main(int argc, char** argv) {
    // Before anything opens a descriptor, the /dev/null laid on a closed
    // standard one included: what the process was handed at its start is
    // read while every number still names what it was handed as.
    backend::ReadHandedDescriptors();
    // Before anything opens a file, which would take a closed standard
    // descriptor's number.
    platform::OpenClosedStandardDescriptors();
    static char empty[] = "";
    char* commandLine = argc > 1 ? argv[1] : empty;
    return WinMain(kInstance, nullptr, commandLine, SW_SHOWNORMAL);
}
