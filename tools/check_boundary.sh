#!/usr/bin/env bash
# SDL and the layer's internal headers are the library layer's business
# alone. The build enforces this for the game library (see
# tests/boundary); this check is the second line, and also covers the
# tests, benchmarks and tools, which see the layer only through its luna*.h
# headers and the test seam (luna_test.h). The asset generator is a
# stand-alone program that writes PNG files with SDL_image and shares no
# code with the game: it may use SDL, but no header of src/.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0

report() {
  if [[ -n "$2" ]]; then
    echo "$1:" >&2
    echo "$2" >&2
    status=1
  fi
}

# tests/boundary holds probes that break these rules on purpose.
sources() { grep -rnE "$1" "${@:2}" --include='*.cpp' --include='*.h' --exclude-dir=boundary || true; }

report "SDL included outside src/platform/ and the asset generator" \
  "$(sources '#\s*include\s*[<"]SDL' src tests bench tools | grep -vE '^(src/platform|tools/assetgen)/')"

public='platform/(luna|luna_app|luna_graphics|luna_io|luna_types|luna_test)\.h"'
report "a header internal to the library layer included outside it" \
  "$(sources '#\s*include\s*"platform/' src bench tools | grep -v '^src/platform/' |
    grep -vE "$public")"

# Tests and fuzzing harnesses may also look at the layer's readers and
# checks of data files, the sound folder's format, its instance lock, its
# window-scale rule, the CPU canvas's premultiplied tables, its own
# options, the mix's limiter, the music feed and the web build's pacing and
# picture, which need no SDL.
inspected='platform/(data/(data_file|data_path|asset_prefetch|folder_files|png_check|png_decode|sound_folder_format|wav_convert|wav_parse)|video/(compose_table|premultiplied_texels|window_scale)|run/(frame_schedule|instance_lock|layer_options)|audio/(peak_limiter|music_feed)|web/(page_pacing|page_picture))\.h"'
report "a test includes a header internal to the library layer" \
  "$(sources '#\s*include\s*"platform/' tests | grep -vE "$public|$inspected")"

report "the asset generator includes code of the game" \
  "$(sources '#\s*include\s*"(platform|shell|program|replay|flow|objects|bullets|enemies|player|presentation)/' \
    tools/assetgen)"

report "the shipped program's code includes the test seam" \
  "$(sources '#\s*include\s*"platform/luna_test\.h"' src | grep -v '^src/platform/seams/')"

# The guard that keeps the layer's internals out of the game: every header
# of the layer but its public API carries it.
report "a header of the library layer without the layer_only.h guard" \
  "$(find src/platform -name '*.h' ! -name 'luna*.h' ! -name layer_only.h \
    -exec grep -L '#include "platform/base/layer_only.h"' {} +)"

[[ $status -eq 0 ]] && echo "ok: SDL and the layer's internals stay inside src/platform/"
exit $status
