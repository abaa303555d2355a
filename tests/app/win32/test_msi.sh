#!/usr/bin/env bash
# The MSI as a school's administrator uses it, under Wine on this X display,
# in a Wine prefix made afresh: MSIs of this version and of an older one
# (1.32) are made with scripts/windows/package.sh; the older one installs,
# the newer one replaces it (one entry in the list of installed programs,
# with version and publisher), the older one then refuses to go over the
# newer; the program runs from Program Files made read-only, as pupils have
# it, and a kanji is completed in it; the Start menu has its shortcut; and
# the uninstall command of the list's entry leaves no file behind, and no
# registry key or value that names Ordelin or one of its codes (product,
# upgrade, components; Wine adds keys of its own while programs run).
# What an administrator's tools read of the MSI is checked against a table
# (file versions, languages, the Japanese texts, the install location's
# custom action), and so are the installed-programs entry's InstallLocation,
# the shortcut's description and the installed program's own read-me.
# Every kanji set of the build's program folder ships in the zip and the
# MSI; while the program folder holds none but the common set, a copy of it
# stands there as a 4年 set for the test's run.
#   test_msi.sh <build folder> <work folder>
# Run it under xvfb-run.
set -euo pipefail
build=$(cd "$1" && pwd) work=$2
here=$(cd "$(dirname "$0")" && pwd)
screens=$work/screens-msi
mkdir -p "$screens"
rm -f "$screens"/*.png
tmp=$(mktemp -d)
# No menu entries of Wine's own on this machine for the shortcut.
export WINEPREFIX=$work/wine-msi WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
pids=()
fake_set=()
cleanup() {
  wineserver -k 2>/dev/null || true
  if ((${#fake_set[@]})); then rm -f "${fake_set[@]}"; fi
  chmod -R u+w "$tmp" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
source "$here/wine_window.sh"
rm -rf "$WINEPREFIX"
make_prefix

program_folder=$build/bin
if [ ! -e "$program_folder/KanjiDataXP-grade4.txt" ] && [ ! -e "$program_folder/OrdelinKyokasho-grade4.ttf" ]; then
  fake_set=("$program_folder/KanjiDataXP-grade4.txt" "$program_folder/OrdelinKyokasho-grade4.ttf")
  cp "$program_folder/KanjiDataXP.txt" "${fake_set[0]}"
  cp "$program_folder/OrdelinKyokasho.ttf" "${fake_set[1]}"
fi
bash "$here/../../../scripts/windows/package.sh" "$build" "$tmp/new" | grep 'msi:\|zip:'
bash "$here/../../../scripts/windows/package.sh" "$build" "$tmp/old" --version 1.32 | grep 'msi:'
new_msi=$(winepath -w "$tmp/new"/*.msi) old_msi=$(winepath -w "$tmp/old"/*.msi)
product_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
new_code=$(product_code "$tmp/new"/*.msi) old_code=$(product_code "$tmp/old"/*.msi)
[ "$new_code" != "$old_code" ] || fail "both MSIs have the ProductCode $new_code"

# --- Every kanji set of the program folder in the zip and in the MSI.
mapfile -t kanji_sets < <(cd "$program_folder" && ls KanjiData*.txt OrdelinKyokasho*.ttf)
echo "kanji set files: ${kanji_sets[*]}"
[ "${#kanji_sets[@]}" -ge 4 ] || fail "the program folder holds no set but the common one: ${kanji_sets[*]}"
zipped=$(unzip -Z1 "$tmp/new"/*.zip)
msi_files=$(msiinfo export "$tmp/new"/*.msi File | tr -d '\r' | awk -F'\t' 'NR > 3 { sub(/.*[|]/, "", $3); print $3 }')
for file in "${kanji_sets[@]}"; do
  grep -qx "Ordelin/$file" <<<"$zipped" || fail "$file is not in the zip"
  grep -qx "$file" <<<"$msi_files" || fail "$file is not in the MSI"
done

# --- The MSI's tables: table, row (its key; a file by its long name),
# column, value. The executables carry the version of their resource.
project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
exe_version=$project_version
while [ "$(tr -cd . <<<"$exe_version" | wc -c)" -lt 3 ]; do exe_version=$exe_version.0; done
msi_table=$(cat <<TABLE
File	ordelin.exe	Version	$exe_version
File	ordelin-check.exe	Version	$exe_version
File	ordelin.exe	Language	1041
File	ordelin-check.exe	Language	1041
_SummaryInformation	-	Template	x64;1041
_ForceCodepage	-	-	932
Property	ProductLanguage	Value	1041
Property	ARPCOMMENTS	Value	漢字の書き順を練習するプログラム
Shortcut	OrdelinShortcut	Description	漢字の書き順を練習します
CustomAction	SetARPInstallLocation	Type	51
CustomAction	SetARPInstallLocation	Source	ARPINSTALLLOCATION
CustomAction	SetARPInstallLocation	Target	[INSTALLDIR]
InstallExecuteSequence	CostFinalize	Sequence	1000
InstallExecuteSequence	SetARPInstallLocation	Sequence	1001
TABLE
)
# The value in column $3 of row $2 of table $1 of the MSI $4 (the custom
# action's type without its scheduling bits, 0x3F).
msi_value() {
  case $1 in
    _SummaryInformation) msiinfo suminfo "$4" | sed -n "s/^$3: //p" ;;
    _ForceCodepage) msiinfo export "$4" _ForceCodepage | tr -d '\r' | awk -F'\t' 'NF == 2 { print $1 }' ;;
    *) msiinfo export "$4" "$1" | tr -d '\r' | python3 -c '
import sys
rows = [line.rstrip("\n").split("\t") for line in sys.stdin]
column = rows[0].index(sys.argv[2])
for row in rows[3:]:
    key = row[2].split("|")[-1] if sys.argv[1] == "File" else row[0]
    if key == sys.argv[3]:
        value = row[column]
        print(int(value) & 0x3F if sys.argv[1] == "CustomAction" and sys.argv[2] == "Type" else value)
' "$1" "$3" "$2" ;;
  esac
}
while IFS=$'\t' read -r table row column expected; do
  value=$(msi_value "$table" "$row" "$column" "$tmp/new"/*.msi)
  [ "$value" = "$expected" ] || fail "MSI $table $row $column: '$value', expected '$expected'"
done <<<"$msi_table"
echo "the MSI's tables: $(wc -l <<<"$msi_table") values as expected"

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The value $2 of the installed-programs entry of product $1, or nothing.
entry() { wine reg query "$uninstall_key\\$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }
# The whole registry as text, to $1.txt.
export_registry() {
  wine regedit /E "$(winepath -w "$1.reg")" >/dev/null 2>&1
  iconv -f UTF-16 -t UTF-8 "$1.reg" | tr -d '\r' >"$1.txt"
}
msiexec() { wine msiexec "$@" >/dev/null 2>&1; }
# A GUID as Windows Installer writes it into key names: each part reversed,
# the last two by pairs of digits.
squished() { python3 -c 'import sys; g = sys.argv[1].strip("{}").split("-"); print(g[0][::-1] + g[1][::-1] + g[2][::-1] + "".join(g[3][i:i+2][::-1] for i in (0, 2)) + "".join(g[4][i:i+2][::-1] for i in range(0, 12, 2)))' "$1"; }
# The codes of the new MSI: product, upgrade and each component's.
codes=("$new_code" "$old_code" "$(msiinfo export "$tmp/new"/*.msi Property | tr -d '\r' | sed -n 's/^UpgradeCode\t//p')")
mapfile -t -O 3 codes < <(msiinfo export "$tmp/new"/*.msi Component | tr -d '\r' | awk -F'\t' 'NR > 3 { print $2 }')
patterns=(-e Ordelin)
for code in "${codes[@]}"; do
  if [ -n "$code" ]; then patterns+=(-e "${code//[\{\}]/}" -e "$(squished "$code")"); fi
done
# The lines of the registry export $1 that name Ordelin or one of its codes.
ours() { grep -i -F "${patterns[@]}" "$1" || true; }

# --- The older version, then the newer one over it.
msiexec /i "$old_msi" /qn || fail "the MSI of 1.32 did not install"
[ "$(entry "$old_code" DisplayVersion)" = 1.32.0 ] || fail "no entry of version 1.32.0 after installing it"
msiexec /i "$new_msi" /qn || fail "the MSI of 1.33 did not install over 1.32"
[ -z "$(entry "$old_code" DisplayName)" ] || fail "1.32 is still listed after the upgrade"
[ "$(entry "$new_code" DisplayName)" = Ordelin ] || fail "no entry named Ordelin after the upgrade"
version=$(entry "$new_code" DisplayVersion) publisher=$(entry "$new_code" Publisher)
echo "installed: Ordelin $version by $publisher"
[ "$version" = "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt").0" ] || fail "listed version $version"
[ "$publisher" = "The Ordelin developers" ] || fail "listed publisher '$publisher'"
location=$(entry "$new_code" InstallLocation)
[ "$location" = 'C:\Program Files\Ordelin\' ] || fail "listed InstallLocation '$location'"
[ "$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r' | grep -c -F -e "$new_code" -e "$old_code")" = 1 ] ||
  fail "not exactly one entry of Ordelin in the list of installed programs"
msiexec /i "$old_msi" /qn && fail "the MSI of 1.32 installed over 1.33"
export_registry "$tmp/installed"
echo "$(ours "$tmp/installed.txt" | wc -l) lines of the registry name Ordelin or its codes while it is installed"
[ -n "$(ours "$tmp/installed.txt" | grep -F "$(squished "${codes[3]}")")" ] || fail "no component of Ordelin found in the registry"
[ "$(entry "$new_code" DisplayVersion)" = "$version" ] || fail "1.33 is gone after the refused downgrade"

# --- The files, as the zip's folder holds them, and the Start menu's shortcut.
installed=$WINEPREFIX/drive_c/Program\ Files/Ordelin
diff <(cd "$tmp/new/package/Ordelin" && find . -type f | LC_ALL=C sort) <(cd "$installed" && find . -type f | LC_ALL=C sort) ||
  fail "the installed files differ from the zip's folder"
cmp -s "$tmp/new/package/Ordelin/ordelin.exe" "$installed/ordelin.exe" || fail "ordelin.exe is not the one of 1.33"
# Wine puts a per-machine MSI's shortcut in the user's Start menu; Windows in all users'.
shortcut=$(find "$WINEPREFIX/drive_c/ProgramData" "$WINEPREFIX/drive_c/users" -path '*Start Menu/Programs/Ordelin.lnk' | head -1)
[ -n "$shortcut" ] || fail "no Ordelin.lnk in the Start menu"
python3 - "$shortcut" <<'PY' || fail "the shortcut does not start ordelin.exe with its icon and Japanese description"
import sys
link = open(sys.argv[1], 'rb').read()
target = 'C:\\Program Files\\Ordelin\\ordelin.exe'  # in the link's ANSI or UTF-16 form
sys.exit(not ((target.encode() in link or target.encode('utf-16-le') in link) and 'ordelin.ico'.encode('utf-16-le') in link
              and '漢字の書き順を練習します'.encode('utf-16-le') in link))
PY
# The installed program's read-me: Japanese first, then English; how to
# start it and uninstall it, the 学年 menu; nothing of the zip.
readme=$(iconv -f UTF-8 -t UTF-8 "$installed/README.txt" | tr -d '\r')
for text in "【日本語】" "スタートメニュー" "学年" "アンインストール" "プログラムと機能" "【English】" "Start menu" "Installed apps"; do
  grep -qF "$text" <<<"$readme" || fail "the installed read-me does not say '$text'"
done
for text in "展開" "xtract" "zip" "このフォルダーを削除"; do
  grep -qF "$text" <<<"$readme" && fail "the installed read-me says '$text'"
done
[ "$(grep -n '【日本語】' <<<"$readme" | cut -d: -f1)" -lt "$(grep -n '【English】' <<<"$readme" | cut -d: -f1)" ] ||
  fail "the installed read-me is not Japanese first"

# --- A kanji completed in the installed program, its folder read-only.
chmod -R a-w "$installed"
first_kanji_clicks "$installed/KanjiDataXP.txt"
start "$installed"
expect_caption Ordelin "start-up from Program Files"
click 100 50 1
click $((cell / 2)) $((cell / 2)) 1
expect_caption "次の画数 1" "practice"
write_strokes
shot "$screens/completed-installed.png"
xdotool key --window "$win" alt+F4 2>/dev/null
wait_exit "${pids[0]}" || fail "Alt+F4 did not end the program"
chmod -R u+w "$installed"

# --- The uninstall command of the list's entry, as Apps & features runs it.
uninstall=$(entry "$new_code" UninstallString)
echo "uninstalling: $uninstall /qn"
# shellcheck disable=SC2086
wine $uninstall /qn >/dev/null 2>&1 || fail "the uninstall failed"
[ ! -e "$installed" ] || fail "files are left in Program Files: $(find "$installed" | head -3)"
[ -z "$(find "$WINEPREFIX/drive_c" -iname '*ordelin*' | head -1)" ] ||
  fail "files of Ordelin are left: $(find "$WINEPREFIX/drive_c" -iname '*ordelin*' | head -3)"
export_registry "$tmp/after"
named=$(ours "$tmp/after.txt")
[ -z "$named" ] || fail "left in the registry after the uninstall:
$named"
echo "installed, upgraded, played, uninstalled: nothing of Ordelin is left"
