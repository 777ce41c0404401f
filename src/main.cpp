#include "application.h"

wxIMPLEMENT_APP(qelApplication);
