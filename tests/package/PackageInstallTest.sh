#!/usr/bin/env bash
# Builds the Debian package of this build tree, installs it on the machine, runs the installed
# pedidopdf (--version, and one print against the local server from another folder) and
# removes the package again, also when a step fails. Skips (77) where it cannot install.
#   PackageInstallTest.sh <build dir>
set -euo pipefail

build=$1
package=pedidopdf
# Marks an install made by this test, so that a run killed half-way is cleaned up by the next.
marker=/var/lib/pedidopdf-package-test.installed
lock=/run/pedidopdf-package-test.lock

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
command -v dpkg >/dev/null && command -v dpkg-deb >/dev/null || skip "no dpkg on this machine"
command -v dpkg-shlibdeps >/dev/null || skip "no dpkg-shlibdeps (dpkg-dev) to find the dependencies"

exec 9>"$lock"
flock -w 300 9 || fail "another package test holds $lock"

installed() { dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q ' installed$'; }
known() { dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -qv 'not-installed'; }

if known; then
  [ -e "$marker" ] || skip "a $package package is installed on this machine; the test does not replace it"
  echo "removing the package left by an interrupted run"
  dpkg --purge "$package" >/dev/null
fi
rm -f "$marker"
[ ! -e /usr/bin/pedidopdf ] || skip "/usr/bin/pedidopdf exists and belongs to no package of ours"

work=$(mktemp -d)
remove_package() {
  if known; then
    dpkg --purge "$package" >/dev/null 2>&1 || echo "could not remove $package" >&2
  fi
  known || rm -f "$marker"
  rm -rf "$work"
}
trap remove_package EXIT

echo "== cpack"
(cd "$build" && timeout 600 cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack could not build the package"; }
deb=$(find "$work/package" -maxdepth 1 -name "${package}_*.deb" | head -n 1)
[ -n "$deb" ] || fail "cpack wrote no ${package}_*.deb"
dpkg-deb -c "$deb" >"$work/contents"
for path in ./usr/bin/pedidopdf ./usr/share/man/man1/pedidopdf.1.gz \
  ./usr/share/doc/pedidopdf/README.md; do
  awk '{print $6}' "$work/contents" | grep -qxF "$path" || fail "$path is not in the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dep in libfbclient2 fonts-liberation2 libfontconfig1 libfreetype6 libharfbuzz0b libfribidi0 \
  zlib1g libuuid1; do
  grep -qE "(^|, |\| )$dep( |,|$)" <<<"$depends" || fail "the package does not depend on $dep"
done

echo "== install"
touch "$marker"
timeout 300 dpkg -i "$deb" || fail "dpkg could not install $deb"
installed || fail "$package is not installed after dpkg -i"

echo "== run the installed pedidopdf"
cd /
env -u PEDIDOPDF_DATABASE -u ISC_USER -u ISC_PASSWORD -u PEDIDOPDF_TEMPLATES \
  timeout 60 /usr/bin/pedidopdf --version >"$work/version" ||
  fail "pedidopdf --version failed"
cat "$work/version"
version=$(dpkg-query -W -f='${Version}' "$package")
[ "$(head -n 1 "$work/version")" = "pedidopdf $version" ] ||
  fail "--version does not name the package version $version"
grep -q '^Firebird client: Firebird ' "$work/version" || fail "--version names no Firebird client"

status=0
env -u PEDIDOPDF_DATABASE -u ISC_USER -u ISC_PASSWORD -u PEDIDOPDF_TEMPLATES \
  timeout 120 /usr/bin/pedidopdf -tipodoc PEDIDOS -proveedor 000123 -numero 4711 \
  -filename "$work/order.pdf" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "the print ended with $status: $(cat "$work/out" "$work/err")"
[ ! -s "$work/out" ] && [ ! -s "$work/err" ] || fail "the print wrote: $(cat "$work/out" "$work/err")"
pdftotext "$work/order.pdf" - | grep -q 'Total productos solicitados: ' ||
  fail "the printed order has no totals line"

echo "== remove"
dpkg --purge "$package" >/dev/null || fail "dpkg could not remove $package"
! known || fail "$package is still known to dpkg after the purge"
[ ! -e /usr/bin/pedidopdf ] || fail "/usr/bin/pedidopdf is still there after the purge"
echo "installed, ran and removed $(basename "$deb")"
