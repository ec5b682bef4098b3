#pragma once

// A program may be started with standard input, output or error closed, as
// some launchers and services start programs. The next file it opened would
// then take that descriptor's number, and whatever the program later wrote
// to standard output or error would land in that file: a data file, or a
// frame being written. Called first thing in main, by the game and by the
// replay tool, before anything opens a file.

namespace platform {

// Points each of descriptors 0, 1 and 2 that is closed at /dev/null
// (standard input for reading, the other two for writing) and leaves the
// open ones as they are. False when /dev/null could not be opened onto one
// of them; the program then goes on as it was started.
bool OpenClosedStandardDescriptors();

}  // namespace platform
