#include "platform/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool OpenClosedStandardDescriptors() {
    bool allOpen = true;
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The lowest free number is this one, since the ones below it are
        // open by now; dup2 makes sure of it all the same.
        const int opened = open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        if (opened == -1) {
            allOpen = false;
            continue;
        }
        if (opened != descriptor) {
            const bool moved = dup2(opened, descriptor) == descriptor;
            close(opened);
            allOpen = allOpen && moved;
        }
    }
    return allOpen;
}

}  // namespace platform
