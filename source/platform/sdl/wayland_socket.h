#pragma once

// The Wayland connection a compositor may hand to a program it starts: the
// number of a descriptor it left open, in WAYLAND_SOCKET. The Wayland
// library looks there before it looks at WAYLAND_DISPLAY or
// XDG_RUNTIME_DIR, takes whatever descriptor the number names without
// asking what it is, and unsets the variable once it has connected; a
// value it cannot read as an open descriptor keeps it from connecting at
// all. A stale value, or one whose number a file of the game's has taken
// since, would have SDL speak Wayland into something that is no
// compositor. So the game reads the variable once, first thing in main,
// before anything it opens can take the number: a connection is kept for
// SDL, anything else is unset, and the library then goes on to
// WAYLAND_DISPLAY as if nothing had been handed over.

#include <optional>
#include <string>

namespace sdl_backend {

// The descriptor the Wayland library reads from a WAYLAND_SOCKET value: a
// decimal number as strtol reads it (white space and a sign before it,
// nothing after it, within a long), cut to an int as the library keeps it.
// None where the library would refuse the value and not connect.
std::optional<int> DescriptorNamed(const char* value);

// Whether a descriptor is a connection a compositor can have handed over:
// an open Unix stream socket with a peer.
bool IsConnection(int descriptor);

enum class HandedSocket {
    None,        // WAYLAND_SOCKET was unset or empty
    Connection,  // it names a connection, which SDL may speak on
    Refused,     // it named none, and has been unset
};

// Called by the game's main first of all (backend::ReadHandedDescriptors):
// reads WAYLAND_SOCKET and unsets it unless it names a connection.
void ReadWaylandSocket();

// What ReadWaylandSocket found, and the value as the game was started with
// it: the variable itself is gone once the library has connected.
HandedSocket WaylandSocket();
const std::string& WaylandSocketValue();

// Called by the process forked to ask how OpenGL draws, before it starts
// SDL's video: the connection is the game's, and two processes cannot
// speak on one. The variable is unset, so that the forked process's video
// connects as if nothing had been handed over, and the process closes the
// descriptor with every other one it has no use for.
void LeaveTheHandedConnection();

}  // namespace sdl_backend
