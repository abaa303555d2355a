#!/usr/bin/env bash
# Makes what ships from a Windows build folder: the folder Ordelin as
# `cmake --install` lays it out (stripped executables), its zip, and the MSI
# that installs it for every user of a PC (packaging/windows/ordelin.wxs).
#   package.sh <build folder> <output folder> [--sign CERT.pfx] [--version X.Y]
# Writes <output>/package/Ordelin, <output>/ordelin-<version>-windows-x64.zip
# and <output>/ordelin-<version>-x64.msi (the folder with the installed
# program's read-me, finished by packaging/windows/finish-msi.sh); <version> is the project's unless
# --version gives another (the upgrade test makes an older MSI with it).
# With --sign, the executables (before they are zipped) and the MSI are
# signed with osslsigncode (SHA-256): the certificate and its key from the
# PKCS#12 file, whose password is read from ORDELIN_SIGN_PASSWORD (empty when
# unset); with ORDELIN_SIGN_TIMESTAMP set to a time-stamping server's URL,
# the signatures are time-stamped there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=$1 out=$2
shift 2
pfx="" version=""
while (($#)); do
  case $1 in
    --sign) pfx=$(realpath "$2"); shift 2 ;;
    --version) version=$2; shift 2 ;;
    *) echo "package.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "$version" ] || version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
mkdir -p "$out"
out=$(cd "$out" && pwd)

sign() {
  [ -n "$pfx" ] || return 0
  local file=$1 timestamp=()
  [ -z "${ORDELIN_SIGN_TIMESTAMP:-}" ] || timestamp=(-ts "$ORDELIN_SIGN_TIMESTAMP")
  osslsigncode sign -pkcs12 "$pfx" -readpass <(printf '%s' "${ORDELIN_SIGN_PASSWORD:-}") -h sha256 \
    -n Ordelin "${timestamp[@]}" -in "$file" -out "$file.signed" >/dev/null
  mv "$file.signed" "$file"
  echo "signed $(basename "$file")"
}

# The folder as it ships: stripped executables, signed when asked.
package=$out/package
rm -rf "$package"
cmake --install "$build_dir" --strip --prefix "$package/Ordelin" >/dev/null
if [ ! -f "$package/Ordelin/ordelin.exe" ]; then
  echo "package.sh: no ordelin.exe yet (the target \`ordelin\` of app/win32/); the folder holds the rest" >&2
fi
for exe in "$package"/Ordelin/*.exe; do sign "$exe"; done

# The zip, its entries sorted.
zip_name=ordelin-$version-windows-x64.zip
rm -f "$out/$zip_name"
(cd "$package" && find Ordelin -print | LC_ALL=C sort | zip -q -X -9 "$out/$zip_name" -@)
echo "$out/$zip_name: $(stat -c %s "$out/$zip_name") bytes"

# The MSI: its version has three numbers; its ProductCode is derived from the
# version, so that the MSI of one version always has the same one.
[ -f "$package/Ordelin/ordelin.exe" ] || exit 0
msi_version=$version
while [ "$(tr -cd . <<<"$msi_version" | wc -c)" -lt 2 ]; do msi_version=$msi_version.0; done
product_code=$(python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.NAMESPACE_URL, "ordelin:msi:x64:" + sys.argv[1])).upper())' "$msi_version")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The installed folder is the zip's, with the installed program's own read-me
# (the install component installed-readme) in place of the zip's.
cp -a "$package/Ordelin" "$work/Ordelin"
rm "$work/Ordelin/README.txt"  # cmake --install would keep a file as new as its own
cmake --install "$build_dir" --component installed-readme --prefix "$work/Ordelin" >/dev/null
(cd "$work" && find Ordelin -type f | LC_ALL=C sort |
  wixl-heat --prefix Ordelin/ --directory-ref INSTALLDIR --component-group ProgramFiles \
    --var var.SourceDir --win64) >"$work/files.wxs"
msi=$out/ordelin-$version-x64.msi
rm -f "$msi"
# wixl takes the files by paths relative to the folder it runs in.
cp "$source_dir/assets/icons/ordelin.ico" "$work/"
(cd "$work" && wixl -a x64 -o "$msi" -D Version="$msi_version" -D ProductCode="$product_code" -D Win64=yes \
  -D SourceDir=Ordelin -D IconFile=ordelin.ico "$source_dir/packaging/windows/ordelin.wxs" files.wxs)
bash "$source_dir/packaging/windows/finish-msi.sh" "$msi" "$work/Ordelin"
sign "$msi"
echo "$msi: $(stat -c %s "$msi") bytes"
