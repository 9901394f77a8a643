#!/usr/bin/env bash
# Installs the game in both layouts (the default, and VELQUOR_GAMES_LAYOUT
# with the program in games/ and the data in share/games/velquor), each into
# a staging folder, and checks every installed file's place, the man page,
# the icons, the desktop entry and the metainfo. Then starts each installed
# game, headless, from another working directory, and checks that it found
# its data; and again after the installed tree is moved elsewhere, and from
# a folder holding only the program with its data beside it.
set -euo pipefail
program=$1
build=$(cd "$(dirname "$program")/.." && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "install.sh: $*"
  exit 1
}

# The build tree of a layout: this build for its own layout, otherwise a
# fresh build of the program alone with the same compiler.
layout_build() {
  local games=$1 ours
  ours=$(sed -n 's/^VELQUOR_GAMES_LAYOUT:BOOL=//p' "$build/CMakeCache.txt")
  if [[ "${ours:-OFF}" == "$games" ]]; then
    echo "$build"
    return
  fi
  local compiler fresh="$work/build-games-$games"
  compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:FILEPATH=//p' "$build/CMakeCache.txt")
  cmake -S "$source_dir" -B "$fresh" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=Release \
    -DVELQUOR_GAMES_LAYOUT="$games" -DVELQUOR_TESTS=OFF -DVELQUOR_BENCH=OFF -DVELQUOR_TOOLS=OFF \
    >"$work/configure-$games.log" 2>&1 || { cat "$work/configure-$games.log"; fail "configure failed"; }
  cmake --build "$fresh" --target velquor -j4 >"$work/build-$games.log" 2>&1 ||
    { tail -40 "$work/build-$games.log"; fail "the build failed"; }
  echo "$fresh"
}

# Every file a layout installs, relative to the prefix: the program in
# $1, the data folders in $2, the rest where every layout puts it.
expected_files() {
  local program_dir=$1 data_dir=$2 size name
  echo "$program_dir/velquor"
  for name in "$source_dir"/assets/texture/*; do echo "$data_dir/texture/${name##*/}"; done
  for name in "$source_dir"/assets/sound/*; do echo "$data_dir/sound/${name##*/}"; done
  echo share/man/man6/velquor.6
  for size in 16 32 48 64 128 256; do echo "share/icons/hicolor/${size}x$size/apps/velquor.png"; done
  echo share/applications/velquor.desktop
  echo share/metainfo/io.github.velquor.Velquor.metainfo.xml
}

check_places() {
  local prefix=$1 program_dir=$2 data_dir=$3
  expected_files "$program_dir" "$data_dir" | sort >"$work/expected.txt"
  (cd "$prefix" && find . -mindepth 1 ! -type d | sed 's|^\./||' | sort) >"$work/installed.txt"
  diff -u "$work/expected.txt" "$work/installed.txt" || fail "files installed elsewhere than expected"
  [[ -z "$(find "$prefix" -type l)" ]] || fail "the install holds a symlink"
  [[ -x "$prefix/$program_dir/velquor" ]] || fail "$program_dir/velquor is not executable"
  local size
  for size in 16 32 48 64 128 256; do
    [[ $(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x$size/apps/velquor.png") == "${size}x$size" ]] ||
      fail "the ${size}x$size icon is not $size texels a side"
  done
}

check_man_page() {
  local page=$1/share/man/man6/velquor.6 rendered option
  [[ -z "$(groff -man -ww -z "$page" 2>&1)" ]] || { groff -man -ww -z "$page"; fail "groff warns about the man page"; }
  lexgrog "$page" | grep -q 'velquor - ' || fail "lexgrog finds no NAME line in the man page"
  rendered=$(MANWIDTH=80 man -l "$page" 2>"$work/man.log")
  [[ ! -s "$work/man.log" ]] || { cat "$work/man.log"; fail "man -l complains about the man page"; }
  grep -q '^VELQUOR(6)' <<<"$rendered" || fail "the man page does not render as section 6"
  for option in --help --version --fullscreen --window-scale --renderer --verbose \
                --record --replay --verify-replay Escape F1 Start; do
    grep -q -- "$option" <<<"$rendered" || fail "the man page does not mention $option"
  done
}

check_desktop_files() {
  local prefix=$1
  desktop-file-validate "$prefix/share/applications/velquor.desktop" || fail "desktop-file-validate refuses the entry"
  appstreamcli validate --no-net "$prefix/share/metainfo/io.github.velquor.Velquor.metainfo.xml" ||
    fail "appstreamcli refuses the metainfo"
}

# Starts the program for a few seconds from a working directory of its own
# (with empty data folders, which must not be taken for the game's) and
# leaves its messages in $work/stderr.log.
run_briefly() {
  local game=$1 status
  rm -rf "$work/elsewhere" "$work/runtime"
  mkdir -p "$work/elsewhere/texture" "$work/elsewhere/sound" "$work/runtime"
  chmod 700 "$work/runtime"
  set +e
  (cd "$work/elsewhere" && XDG_RUNTIME_DIR="$work/runtime" VELQUOR_LOCK_DIR="$work/runtime" \
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    timeout --preserve-status -s TERM 4 "$game" 2>"$work/stderr.log")
  status=$?
  set -e
  # SDL turns the TERM into a quit: the game ends as if its window was closed.
  [[ $status -eq 0 ]] || { cat "$work/stderr.log"; fail "$game ended with status $status"; }
}

runs_with_its_data() {
  run_briefly "$1"
  if grep -E 'texture|sound' "$work/stderr.log"; then fail "$1 did not find all of its data"; fi
}

check_layout() {
  local games=$1 prefix=$2 program_dir=$3 data_dir=$4 tree
  tree=$(layout_build "$games")
  if [[ "$prefix" == /usr ]]; then
    DESTDIR="$work/stage-$games" cmake --install "$tree" --prefix /usr >"$work/install-$games.log"
    prefix="$work/stage-$games/usr"
  else
    cmake --install "$tree" --prefix "$prefix" >"$work/install-$games.log"
  fi
  check_places "$prefix" "$program_dir" "$data_dir"
  check_man_page "$prefix"
  check_desktop_files "$prefix"
  runs_with_its_data "$prefix/$program_dir/velquor"

  # The whole tree moved: the way from the program to its data still holds.
  local moved="$work/moved-$games"
  mv "$prefix" "$moved"
  runs_with_its_data "$moved/$program_dir/velquor"
  # A folder with the program and its data beside it, as in the build tree.
  local beside="$work/beside-$games"
  mkdir -p "$beside"
  cp "$moved/$program_dir/velquor" "$beside/"
  cp -r "$moved/$data_dir/texture" "$moved/$data_dir/sound" "$beside/"
  rm -rf "$moved"
  runs_with_its_data "$beside/velquor"
  # Without its data the same program says so: the check above can fail.
  rm -rf "$beside/texture" "$beside/sound"
  run_briefly "$beside/velquor"
  grep -q 'texture title01.png' "$work/stderr.log" || fail "a program without its data did not say so"
  echo "install.sh: layout VELQUOR_GAMES_LAYOUT=$games: every file in its place, the game runs and finds its data"
}

check_layout OFF /usr bin share/velquor
check_layout ON "$work/opt/velquor" games share/games/velquor
