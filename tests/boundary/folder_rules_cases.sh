#!/usr/bin/env bash
# tools/check_folders.sh on a tiny tree of the game's shape, with one fault
# planted per case: the case passes only when the checker prints exactly the
# expected lines and fails (or, for "clean", passes). "drawing" reads the
# graph that tools/draw_structure.sh renders, from the same tree.
set -euo pipefail
case_name=${1:?usage: folder_rules_cases.sh CASE}
tools=$(cd "$(dirname "$0")/../../tools" && pwd)
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
cd "$fixture"

# Writes a source file, one argument per line.
source_file() {
  mkdir -p "$(dirname "$1")"
  printf '%s\n' "${@:2}" >"$1"
}

# Adds a line to a source file and prints its number.
plant() {
  echo "$2" >>"$1"
  wc -l <"$1"
}

cat >rules.txt <<'EOF'
# The API.
platform:
platform/base: platform
platform/video: platform/base platform
platform/web: platform/video platform/base platform
shell/startup: replay flow shell platform
replay: flow shell platform
flow: objects shell platform
objects: platform
shell: platform
EOF
source_file src/platform/luna.h '#pragma once' '#include "platform/luna_types.h"'
source_file src/platform/luna_types.h '#pragma once'
source_file src/platform/base/random.h '#pragma once' '#include "platform/luna_types.h"'
source_file src/platform/video/sprite.cpp '#include "platform/video/sprite.h"' \
  '#include <vector>' '#include "platform/base/random.h"' '#include "platform/luna.h"'
source_file src/platform/video/sprite.h '#pragma once'
# An include written from the including file's folder.
source_file src/platform/web/page.cpp '#include "page.h"' '#include "platform/video/sprite.h"'
source_file src/platform/web/page.h '#pragma once'
source_file src/objects/item.h '#pragma once' '#include "platform/luna.h"'
source_file src/flow/director.h '#pragma once' '#include "objects/item.h"'
source_file src/flow/director.cpp '#include "flow/director.h"' '#include "shell/pad.h"'
source_file src/replay/session.h '#pragma once' '#include "flow/director.h"'
source_file src/shell/pad.h '#pragma once' '#include <cstdint>'
source_file src/shell/startup.cpp '#include "replay/session.h"' '#include "shell/pad.h"'

# Passes when the checker fails and prints exactly the given lines.
expect_failure() {
  local output status=0
  output=$(bash "$tools/check_folders.sh" --src src --rules rules.txt 2>&1) || status=$?
  if [[ $status -eq 0 ]]; then
    echo "the checker passed; expected it to fail with:" >&2
    printf '%s\n' "$@" >&2
    exit 1
  fi
  if [[ "$output" != "$(printf '%s\n' "$@")" ]]; then
    echo "expected:" >&2
    printf '%s\n' "$@" >&2
    echo "the checker printed:" >&2
    echo "$output" >&2
    exit 1
  fi
  echo "failed as expected"
}

case $case_name in
  clean)
    bash "$tools/check_folders.sh" --src src --rules rules.txt
    ;;
  wrong_include)
    line=$(plant src/objects/item.h '#include "shell/pad.h"')
    expect_failure "src/objects/item.h:$line: folder objects includes folder shell (not allowed)"
    ;;
  shell_below_its_top)
    # startup.cpp may include replay/; the rest of shell/ may not.
    line=$(plant src/shell/pad.h '#include "replay/session.h"')
    expect_failure "src/shell/pad.h:$line: folder shell includes folder replay (not allowed)" \
      "src: the includes make a cycle: flow -> shell -> replay -> flow" \
      "src/flow/director.cpp:2: folder flow includes folder shell" \
      "src/shell/pad.h:$line: folder shell includes folder replay" \
      "src/replay/session.h:2: folder replay includes folder flow"
    ;;
  platform_subfolders)
    base=$(plant src/platform/base/random.h '#include "platform/video/sprite.h"')
    video=$(plant src/platform/video/sprite.h '#include "platform/web/page.h"')
    expect_failure \
      "src/platform/base/random.h:$base: folder platform/base includes folder platform/video (not allowed)" \
      "src/platform/video/sprite.h:$video: folder platform/video includes folder platform/web (not allowed)" \
      "src: the includes make a cycle: platform/base -> platform/video -> platform/base (platform/base, platform/video, platform/web all reach each other)" \
      "src/platform/base/random.h:$base: folder platform/base includes folder platform/video" \
      "src/platform/video/sprite.cpp:3: folder platform/video includes folder platform/base"
    ;;
  api_includes_a_service)
    line=$(plant src/platform/luna.h '#include "platform/base/random.h"')
    expect_failure "src/platform/luna.h:$line: folder platform includes folder platform/base (not allowed)" \
      "src: the includes make a cycle: platform -> platform/base -> platform" \
      "src/platform/luna.h:$line: folder platform includes folder platform/base" \
      "src/platform/base/random.h:2: folder platform/base includes folder platform"
    ;;
  table_cycle)
    sed -i 's/^objects: platform$/objects: replay platform/' rules.txt
    expect_failure "rules.txt: the table allows a cycle: flow -> objects -> replay -> flow" \
      "rules.txt:8: flow may include objects" \
      "rules.txt:9: objects may include replay" \
      "rules.txt:7: replay may include flow"
    ;;
  unlisted_folders)
    source_file src/sound/mix.h '#pragma once'
    source_file src/platform/audio/mix.cpp '#include "platform/luna.h"'
    line=$(plant src/flow/director.cpp '#include "sound/mix.h"')
    expect_failure "src/flow/director.cpp:$line: folder flow includes folder sound (not allowed)" \
      "src/platform/audio/mix.cpp: folder platform/audio is not in rules.txt" \
      "src/sound/mix.h: folder sound is not in rules.txt"
    ;;
  broken_table)
    echo 'objects: platform' >>rules.txt
    echo 'presentation: objects sound' >>rules.txt
    echo 'no colon here' >>rules.txt
    expect_failure "rules.txt:11: objects is listed twice" \
      "rules.txt:12: presentation has no file in src/" \
      "rules.txt:12: presentation may include sound, which the table does not list" \
      "rules.txt:13: not a line 'folder: allowed folders...'"
    ;;
  drawing)
    # Arrows counted, sorted and coloured: grey to the API, red where not allowed.
    plant src/flow/director.cpp '#include "objects/item.h"' >/dev/null
    plant src/objects/item.h '#include "shell/pad.h"' >/dev/null
    drawn=$(python3 "$tools/folder_graph.py" dot --src src --rules rules.txt)
    arrows=$(grep -- '->' <<<"$drawn")
    expected='  "flow" -> "objects" [label="2"];
  "flow" -> "shell" [label="1"];
  "objects" -> "platform" [label="1", color=gray60, fontcolor=gray40];
  "objects" -> "shell" [label="1", color=red, fontcolor=red];
  "platform/base" -> "platform" [label="1", color=gray60, fontcolor=gray40];
  "platform/video" -> "platform" [label="1", color=gray60, fontcolor=gray40];
  "platform/video" -> "platform/base" [label="1"];
  "platform/web" -> "platform/video" [label="1"];
  "replay" -> "flow" [label="1"];
  "shell/startup" -> "replay" [label="1"];
  "shell/startup" -> "shell" [label="1"];'
    if [[ "$arrows" != "$expected" ]]; then
      printf 'expected the arrows:\n%s\ndrawn:\n%s\n' "$expected" "$arrows" >&2
      exit 1
    fi
    cluster=$(sed -n '/subgraph "cluster_platform"/,/}/p' <<<"$drawn" | grep -c '^    "platform')
    if [[ $cluster -ne 4 ]]; then
      printf 'the platform cluster holds %s units, not 4:\n%s\n' "$cluster" "$drawn" >&2
      exit 1
    fi
    # The same drawing whatever order Python's sets and dicts of names take.
    for seed in 1 2 3; do
      again=$(PYTHONHASHSEED=$seed python3 "$tools/folder_graph.py" dot --src src --rules rules.txt)
      [[ "$again" == "$drawn" ]] || { echo "drawn differently with hash seed $seed" >&2; exit 1; }
    done
    echo "drawn as expected"
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
