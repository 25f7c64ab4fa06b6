#pragma once

// Whether the X display named by DISPLAY accepts a connection.
bool CanOpenDisplay();

// The virtual-key code of an X keycode's unshifted symbol when it is a letter, a digit or
// one of the punctuation keys the forms know; 0 otherwise. Win32 names a key by it, so
// Shift with 8 is still the key '8'.
unsigned short UnshiftedVirtualKey(unsigned int keycode);
