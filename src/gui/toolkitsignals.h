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

#endif
