#pragma once

// What the checks that run the SDL backend under a virtual X server do on
// the X server beside the game's window, as another program or a person
// would: run a command and read what it prints, and lay another program's
// window over the game's.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace sdl_check {

// What a shell command prints, its last line break dropped; "" when it
// cannot be run.
inline std::string OutputOf(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        pclose(pipe);
    }
    while (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

// The X id of the window with this title, for xdotool; "" when none.
inline std::string WindowId(const std::string& title) {
    return OutputOf("xdotool search --name '^" + title + "$' 2>/dev/null | head -n 1");
}

inline void Focus(const std::string& windowId) {
    std::system(("xdotool windowfocus " + windowId + " 2>/dev/null").c_str());
}

// Another program's window (xlogo's) over the game's, from its top left
// corner, until Close or the end of the object. The X server draws it over
// the game's pixels, which the game must draw again once it has gone.
class WindowOver {
public:
    WindowOver() {
        std::system(
            ("xlogo -geometry 300x200+60+60 >/dev/null 2>&1 & echo $! >" + pidFile).c_str());
        id = OutputOf("timeout 30 xdotool search --sync --name '^xlogo$' 2>/dev/null | head -n 1");
    }
    ~WindowOver() { Close(); }
    WindowOver(const WindowOver&) = delete;
    WindowOver& operator=(const WindowOver&) = delete;

    // "" when the window did not come.
    const std::string& Id() const { return id; }

    void Close() {
        std::system(("kill $(cat " + pidFile + ") 2>/dev/null; rm -f " + pidFile).c_str());
    }

private:
    std::string pidFile = "/tmp/glomper-sdl-check-xlogo-" + std::to_string(getpid());
    std::string id;
};

}  // namespace sdl_check
