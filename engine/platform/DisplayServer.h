#pragma once

struct SDL_Window;

namespace eng {

// What the window needs to ask the display server itself, where SDL's own answer is not the
// truth: the size a window really has (SDL reports the size it asked for, which an X server with
// no window manager never grants), and whether the server has gone or dropped us (an xkill).
namespace display_server {

// The window's real size in drawable pixels (X11 and the offscreen surface have no scaling); false when the
// display server cannot say (SDL's size then).
bool RealSize(SDL_Window* window, int& width, int& height);

// From now on a lost connection to the X server is noted instead of ending the process, so the
// application can quit the orderly way. Nothing on other video drivers.
void WatchConnection(SDL_Window* window);
// The connection was lost: nothing more may be asked of the window, not even to close it.
bool ConnectionLost();

} // namespace display_server

} // namespace eng
