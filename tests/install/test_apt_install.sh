#!/usr/bin/env bash
# Installs the Debian package made by test_package.sh with apt, starts the
# installed program and removes the package again. Runs only as root and
# only when it leaves the machine as it found it: ordelin not installed
# before, and the package pulling in nothing that is not already installed.
# Otherwise it is skipped (exit 77).
# Usage: test_apt_install.sh DEB_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
debs=("$1"/ordelin_*.deb)
deb=$(readlink -f "${debs[0]}")
skip() { echo "skipped: $*"; exit 77; }

[ "$(id -u)" -eq 0 ] || skip "needs root"
command -v apt-get >/dev/null || skip "no apt-get"
# One such test at a time on this machine.
exec 9>/tmp/ordelin-apt-install-test.lock
flock -w 600 9 || skip "another run holds the lock"
dpkg-query -W -f='${Status}' ordelin 2>/dev/null | grep -q "install ok installed" \
  && skip "ordelin is already installed"

apt=(apt-get -o DPkg::Lock::Timeout=300 -y -q)
plan=$("${apt[@]}" --simulate --no-install-recommends install "$deb")
others=$(awk '$1 == "Inst" && $2 != "ordelin" { print $2 }' <<<"$plan")
[ -z "$others" ] || skip "the package would also install: $(tr "\n" " " <<<"$others")"

work=$(mktemp -d)
trap '"${apt[@]}" remove --purge ordelin >/dev/null || true; rm -rf "$work"' EXIT
DEBIAN_FRONTEND=noninteractive "${apt[@]}" --no-install-recommends install "$deb"
fail=0
check() {  # description, condition
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi
}
check "ordelin is on the PATH" '[ "$(command -v ordelin)" = /usr/bin/ordelin ]'
check "ordelin --version" '[ "$(cd / && ordelin --version)" = "Ordelin ver1.33" ]'
check "dpkg knows the desktop entry" 'dpkg -S /usr/share/applications/ordelin.desktop >/dev/null'
# Slim container images tell dpkg to leave manual pages out.
if grep -qs '^path-exclude[= ]*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
  echo "note: dpkg is set to leave out manual pages here; man is not checked"
else
  for page in ordelin ordelin-check; do
    check "man $page shows its page" 'man -P cat "$page" 2>/dev/null | grep -q "^NAME"'
  done
fi
check "installed program shows the group cells under X" \
  'xvfb-run -a -s "-screen 0 800x600x24" bash "$here/show_groups.sh" /usr/bin/ordelin "$work"'

"${apt[@]}" remove --purge ordelin >/dev/null
trap 'rm -rf "$work"' EXIT
check "package removed again" '! dpkg-query -W -f="\${Status}" ordelin 2>/dev/null | grep -q "install ok installed"'
check "program folder gone" '[ ! -e /usr/lib/ordelin ]'
exit "$fail"
