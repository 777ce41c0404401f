#ifndef RAVO_GUI_TOOLKITSIGNALS_H
#define RAVO_GUI_TOOLKITSIGNALS_H

// Handlers of GTK's own signals, where what GTK does by default is wrong for this program.
// Each takes the GTK widget of a window (GetHandle()).

// The toolkit holds a frame's first show back until the window manager has said how wide its
// own frame around the window is, with an X window of 2 x 1 pixels meanwhile. A manager that
// reports that window's size back (openbox does) makes GTK take 2 x 1 for the size that the
// manager gave the frame, and lay everything in it out in 2 x 1 when it shows it at last:
// tool bar, scroll bars and notebook far below their least sizes. Until GTK shows the frame,
// nothing that the manager reports of its size reaches GTK, which asks for the frame's own
// size when it shows it.
void qelIgnoreConfigureBeforeShow(void* frameWidget);

// GTK's scrolled window binds keys of its own to its scroll bars (Home and End to the start
// and end, among others) and moves them by any key that the window inside does not take. The
// scroll bars of the window then move only by what the program does and by the user's hand
// on them; the keys go on to the menus' shortcuts as before.
void qelStopKeyScrolling(void* scrolledWindow);

#endif
