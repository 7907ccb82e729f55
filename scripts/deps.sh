#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages a step needs, skipping what is there already. The sets:
#   play     building and running the game (scripts/play.sh)
#   test     play, and the test suite's and benchmarks' tools (scripts/test.sh)
#   fuzz     clang and libFuzzer (scripts/fuzz.sh)
#   format   clang-format (scripts/check_format.sh)
#   tidy     clang-tidy (scripts/check_tidy.sh)
#   package  lintian, to check the Debian package (scripts/check_package.sh)
#   plot     matplotlib (tools/autoplay_plot/plot_autoplay.py, through scripts/plot_autoplay.sh)
#   web      the browser build and its smoke test: Emscripten, chromium, node (scripts/test_web.sh)
#   ci       every set but plot (.ci/run)
# Several sets may be named at once; with none, the desktop build with everything it is checked by
# (test, fuzz, format and package), as before the sets existed.
set -euo pipefail
play=(cmake ninja-build g++ pkg-config libsdl2-dev libgles-dev libegl-dev libopenal-dev libstb-dev
  nlohmann-json3-dev libcli11-dev zlib1g-dev fonts-dejavu-core python3-fonttools)
test=("${play[@]}" libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth appstream
  desktop-file-utils dpkg-dev)
fuzz=("${play[@]}" clang-14 libfuzzer-14-dev)
format=(clang-format)
tidy=(clang-tidy-14)
package=("${test[@]}" lintian)
plot=(python3 python3-matplotlib)
web=(cmake ninja-build emscripten nlohmann-json3-dev libstb-dev fonts-dejavu-core python3-fonttools brotli
  chromium nodejs python3)

sets=("$@")
[ ${#sets[@]} -eq 0 ] && sets=(test fuzz format package)
packages=()
for set in "${sets[@]}"; do
  case "$set" in
    play) packages+=("${play[@]}") ;;
    test) packages+=("${test[@]}") ;;
    fuzz) packages+=("${fuzz[@]}") ;;
    format) packages+=("${format[@]}") ;;
    tidy) packages+=("${tidy[@]}") ;;
    package) packages+=("${package[@]}") ;;
    plot) packages+=("${plot[@]}") ;;
    web) packages+=("${web[@]}") ;;
    ci) packages+=("${test[@]}" "${fuzz[@]}" "${format[@]}" "${tidy[@]}" "${package[@]}" "${web[@]}") ;;
    *)
      echo "deps.sh: unknown set '$set' (play, test, fuzz, format, tidy, package, plot, web, ci)" >&2
      exit 2
      ;;
  esac
done
# npm comes with some builds of nodejs; Debian's nodejs has it as a package of its own.
if printf '%s\n' "${packages[@]}" | grep -qx nodejs && ! command -v npm >/dev/null; then
  packages+=(npm)
fi
missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
