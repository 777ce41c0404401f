#ifndef RAVO_VIS_GLCHECK_H
#define RAVO_VIS_GLCHECK_H

// Reports every pending GL error on standard error, naming where it was found; debug builds
// only. Called after the GL set-up and at the end of each frame.
#ifdef NDEBUG
inline void qelCheckGLErrors(const char*) {}
#else
void qelCheckGLErrors(const char* where);
#endif

#endif
