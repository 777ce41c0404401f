#ifndef RAVO_PROCESSLIMITS_H
#define RAVO_PROCESSLIMITS_H

// What the program sets for its own process when it starts, before it opens any file.

// Raises the soft limit of open files to the hard limit. An opened visualisation keeps every
// structure file and source bundle of its list open, two for each parsed file, and desktop
// sessions start programs with a soft limit of 1,024. Nothing in the program waits on
// descriptors with select(), which cannot take those above 1,023.
void qelRaiseOpenFileLimit();

// Ignores SIGXFSZ, whose default ends the program when a write passes the limit of a file's
// size: the write then fails with EFBIG ("File too large"), which a save reports, keeping
// the files it was to replace.
void qelIgnoreFileSizeSignal();

#endif
