#!/usr/bin/env bash
# Puts into the MSI what wixl (0.101) leaves out, with msibuild (msitools):
#   - the Japanese code page, 932, so that the database can hold Japanese
#     text (wixl writes a neutral one, and drops any text outside ASCII);
#   - the Japanese texts that a school's administrator reads: the Start menu
#     shortcut's description and the comment of the installed-programs entry;
#   - each executable's file version and language in the File table, read
#     from its version resource (wixl writes none): Windows Installer
#     replaces a versioned file by version, and an administrator's tools
#     list it; an executable without a version resource is an error;
#   - the language of the summary information (its template), 1041 as the
#     Product's, where wixl writes 1033; the package code stays.
#   finish-msi.sh <MSI> <the folder it installs>
set -euo pipefail
msi=$1 folder=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '\r\n\r\n932\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
msibuild "$msi" -i "$work/_ForceCodepage.idt"

msibuild "$msi" -q "UPDATE Shortcut SET Description = '漢字の書き順を練習します' WHERE Shortcut = 'OrdelinShortcut'"
msibuild "$msi" -q "UPDATE Property SET Value = '漢字の書き順を練習するプログラム' WHERE Property = 'ARPCOMMENTS'"

# "<version> <language>" of the executable $1: its VS_FIXEDFILEINFO's file
# version and the language of its string table ("041104B0": 1041).
exe_version() {
  python3 - "$1" <<'PY'
import re, struct, sys
data = open(sys.argv[1], 'rb').read()
at = data.find(struct.pack('<I', 0xFEEF04BD))
# The string table's key follows the fixed part, in UTF-16 from an even offset.
after = data[at:at + 2048].decode('utf-16-le', 'replace') if at >= 0 else ''
table = re.search(r'StringFileInfo\0+.{0,3}?([0-9A-Fa-f]{4})[0-9A-Fa-f]{4}\0', after, re.S)
if table is None:
    sys.exit(f'{sys.argv[1]}: no version resource')
ms, ls = struct.unpack_from('<II', data, at + 8)
print(f'{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF} {int(table.group(1), 16)}')
PY
}
msiinfo export "$msi" File | tr -d '\r' | tail -n +4 | while IFS=$'\t' read -r file _ name _; do
  name=${name#*|}  # the long name of "short|long"
  case $name in *.exe | *.EXE) ;; *) continue ;; esac
  path=$(find "$folder" -name "$name" -type f | head -1)
  [ -n "$path" ] || { echo "finish-msi.sh: $name is not in $folder" >&2; exit 1; }
  read -r version language < <(exe_version "$path")
  msibuild "$msi" -q "UPDATE File SET Version = '$version', Language = '$language' WHERE File = '$file'"
done

suminfo() { msiinfo suminfo "$msi" | sed -n "s/^$1: //p"; }
template=$(suminfo Template)
msibuild "$msi" -s "$(suminfo Subject)" "$(suminfo Author)" "${template%%;*};1041" "$(suminfo 'Revision number (UUID)')"
