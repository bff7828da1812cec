// Load and unload of the library need no work: its state is created by
// ONVIF_SDK_Init. The shared library is made of the archives it links.
#if defined(_WIN32)
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
#endif
