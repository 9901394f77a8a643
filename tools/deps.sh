#!/usr/bin/env bash
# Installs the Debian packages that are missing for playing ("play") or for
# building and running every test ("test"), or for the fuzzers and their
# coverage figures ("fuzz": clang's libFuzzer, llvm-profdata and llvm-cov),
# or for the web build ("web-build": emscripten and the source packages'
# unpacking) and its browser test too ("web": also Chromium and Node.js with
# npm).
# Uses sudo when not root.
set -euo pipefail

play_packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libpng-dev libx11-dev)
# SDL2_image is used only by the asset generator, which the tests run; pixman
# only by the benchmark that measures it against the layer's compositor;
# Python and graphviz by the check of which folder includes which and its
# picture (tools/check_folders.sh, tools/draw_structure.sh).
test_packages=("${play_packages[@]}" libsdl2-image-dev libgtest-dev libbenchmark-dev libpixman-1-dev xvfb xauth xdotool openbox
  x11-utils imagemagick desktop-file-utils appstream time man-db groff-base python3 graphviz)
fuzz_packages=("${play_packages[@]}" clang libclang-rt-14-dev llvm-14)
web_build_packages=(cmake make emscripten dpkg-dev python3)
web_packages=("${web_build_packages[@]}" chromium chromium-driver)
# A Node.js from elsewhere (NodeSource's) brings its own npm, which Debian's
# npm package would conflict with.
command -v npm >/dev/null || web_packages+=(npm)

case "${1:-play}" in
  play) wanted=("${play_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  fuzz) wanted=("${fuzz_packages[@]}") ;;
  web-build) wanted=("${web_build_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  *) echo "usage: $0 play|test|fuzz|web-build|web" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
