#ifndef RAVO_GUI_HIDDENROOT_H
#define RAVO_GUI_HIDDENROOT_H

class wxTreeCtrl;

// Keeps the keys of a tree with a hidden root from collapsing that root. Until an entry is
// selected, after every refill too, the toolkit's generic tree takes its hidden root for the
// current item, and "-" or "*" would collapse it, which the toolkit refuses with an
// assertion; those keys do nothing then.
void qelGuardHiddenRoot(wxTreeCtrl& tree);

#endif
