// A program that Windows XP's loader would refuse in every way the XP-import check looks for: a
// DLL that XP does not ship, a function imported by ordinal alone, a function that XP's kernel32
// lacks, and a later subsystem version (set at the link). It is never run.
#include <windows.h>

extern "C" __declspec(dllimport) int RefusedOnXpExport();

int main() {
  return RefusedOnXpExport() + static_cast<int>(GetTickCount64());
}
