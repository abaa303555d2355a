#!/usr/bin/env bash
# scripts/windows/package.sh --sign: a throwaway self-signed code-signing
# certificate is made with openssl, the package is made with it, and
# osslsigncode must find a valid signature by it on every executable of the
# folder, of the zip and of the MSI's own files, and on the MSI itself. The
# same package made without --sign has none.
#   test_signing.sh <build folder>
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 \
  -subj "/CN=Ordelin test signing/O=Ordelin" -addext "extendedKeyUsage=codeSigning" \
  -addext "basicConstraints=critical,CA:TRUE" 2>/dev/null
password=$(openssl rand -hex 12)
openssl pkcs12 -export -inkey key.pem -in cert.pem -out test.pfx -passout "pass:$password"

ORDELIN_SIGN_PASSWORD=$password bash "$here/../../scripts/windows/package.sh" "$build" signed --sign test.pfx
bash "$here/../../scripts/windows/package.sh" "$build" unsigned >/dev/null

# The files to verify in a package folder $1: the executables of the folder,
# of the zip and of the MSI, and the MSI.
files_of() {
  mkdir -p "$1/zip" "$1/msi"
  unzip -q "$1"/*.zip -d "$1/zip"
  msiextract -C "$1/msi" "$1"/*.msi >/dev/null
  find "$1/package" "$1/zip" "$1/msi" -name '*.exe' | LC_ALL=C sort
  ls "$1"/*.msi
}
status=0
count=0
while read -r file; do
  count=$((count + 1))
  if osslsigncode verify -in "$file" -CAfile cert.pem >"$tmp/verify.txt" 2>&1; then
    echo "signed: ${file#"$tmp"/}"
  else
    echo "FAIL: no valid signature on ${file#"$tmp"/}:"; tail -n 3 "$tmp/verify.txt"; status=1
  fi
done < <(files_of signed)
[ "$count" -ge 7 ] || { echo "FAIL: only $count files to verify"; status=1; }
while read -r file; do
  if osslsigncode verify -in "$file" -CAfile cert.pem >/dev/null 2>&1; then
    echo "FAIL: ${file#"$tmp"/} is signed without --sign"; status=1
  fi
done < <(files_of unsigned)
exit $status
