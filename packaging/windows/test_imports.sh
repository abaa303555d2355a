#!/usr/bin/env bash
# The Windows executables must run from a folder with no DLL beside them:
# every DLL that `objdump -p` lists as imported must be one that Windows
# itself ships in System32, never MinGW's runtime (libstdc++, libgcc,
# libwinpthread) nor FreeType.
#   test_imports.sh <objdump> <program.exe>...
set -euo pipefail
objdump=$1
shift
# Windows' own DLLs that a Win32 program of this kind may import.
windows_dlls=" kernel32.dll user32.dll gdi32.dll msvcrt.dll advapi32.dll shell32.dll comctl32.dll comdlg32.dll
  winmm.dll ole32.dll oleaut32.dll uxtheme.dll dwmapi.dll shlwapi.dll shcore.dll version.dll imm32.dll
  psapi.dll bcrypt.dll ws2_32.dll "
status=0
for exe in "$@"; do
  dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]')
  if [ -z "$dlls" ]; then
    echo "$exe: objdump lists no imports at all" >&2
    status=1
  fi
  for dll in $dlls; do
    case "$windows_dlls" in
      *" $dll "*) ;;
      *) case "$dll" in
           api-ms-win-*) ;;
           *) echo "$exe imports $dll, which Windows does not ship" >&2; status=1 ;;
         esac ;;
    esac
  done
  echo "$(basename "$exe"): $(echo $dlls)"
done
exit $status
