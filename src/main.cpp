#include "application.h"
#include "assertreport.h"
#include "processlimits.h"

#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(qelApplication);

int main(int argc, char** argv)
{
    // The canvas draws through GLX, which a Wayland session of GTK does not offer.
    setenv("GDK_BACKEND", "x11", 1);
    qelReportAssertionsOnStandardError();
    qelRaiseOpenFileLimit();
    qelIgnoreFileSizeSignal();
    return wxEntry(argc, argv);
}
