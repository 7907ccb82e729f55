#!/usr/bin/env bash
# Builds the Debian package (cpack in build/release) and checks it as Debian's tools would: lintian
# with no error and no warning, and the AppStream metainfo and desktop entry inside the package valid
# with no note at all, pedantic ones included (appstreamcli exits 0 on those, so its lines are read).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package
cmake --preset release >/dev/null
cmake --build --preset release
(cd build/release && cpack -G DEB >/dev/null)
version=$(sed -n 's/^project(bubblewall VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb="build/release/bubblewall_${version}_$(dpkg --print-architecture).deb"
lintian --fail-on error,warning --tag-display-limit 0 "$deb"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
metainfo=$(echo "$unpacked"/usr/share/metainfo/*.metainfo.xml)
notes=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || {
  echo "$notes"
  exit 1
}
if grep -qE '^[EWIP]: ' <<<"$notes"; then
  echo "$notes"
  echo "check_package: appstreamcli has notes on $(basename "$metainfo")" >&2
  exit 1
fi
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
echo "package: $deb lints clean (lintian, appstreamcli --pedantic, desktop-file-validate)"
