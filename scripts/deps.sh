#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build needs, skipping what is there already.
#   scripts/deps.sh        the desktop build and its tests
#   scripts/deps.sh web    the same and the browser build with its smoke test (Emscripten, chromium, node)
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libsdl2-dev libgles-dev libegl-dev libopenal-dev libstb-dev
  nlohmann-json3-dev libcli11-dev zlib1g-dev libgtest-dev libgmock-dev googletest libbenchmark-dev fonts-dejavu-core python3-fonttools
  xvfb xauth appstream desktop-file-utils dpkg-dev clang-14 libfuzzer-14-dev clang-format)
if [ "${1:-}" = web ]; then
  packages+=(emscripten brotli chromium nodejs python3)
  # npm comes with some builds of nodejs; Debian's nodejs has it as a package of its own.
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
