#include <cstdio>

// The main window does not exist yet; the program only reports that it was built.
int main()
{
    std::puts("ravo: built; the main window is not available in this version yet");
    return 0;
}
