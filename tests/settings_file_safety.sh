#!/usr/bin/env bash
# The settings file under kill -9 and on a full disk: a writer killed at
# random moments of its write loop leaves the old file or the new one,
# whole, every time; a write to a full file system fails with one line and
# leaves the old file as it was.
set -euo pipefail

writer=${1:?usage: settings_file_safety.sh path/to/velquor_settings_writer}
tries=${2:-300}
work=$(mktemp -d)
mounted=""
clean_up() {
  if [[ -n "$mounted" ]]; then umount "$mounted" || true; fi
  rm -rf "$work"
}
trap clean_up EXIT
fail() {
  echo "settings_file_safety.sh: $*" >&2
  exit 1
}

file="$work/velquor/settings.ini"
"$writer" once "$file" 0 || fail "the first write failed"
for ((try = 1; try <= tries; try++)); do
  "$writer" loop "$file" &
  pid=$!
  # Up to 10 ms into the loop: most kills land inside a write.
  sleep "0.00$((RANDOM % 10))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  "$writer" check "$file" || fail "try $try: the file is not whole after kill -9"
done
echo "settings_file_safety.sh: $tries kills, the file whole after each"

# A file system of its own, filled up. Mounting needs root; without it the
# rest is not run, and the script says so.
full="$work/full"
mkdir -p "$full"
if ! mount -t tmpfs -o size=64k tmpfs "$full" 2>/dev/null; then
  echo "settings_file_safety.sh: no tmpfs could be mounted (not root?): the full disk is not tried"
  exit 0
fi
mounted="$full"
file="$full/velquor/settings.ini"
"$writer" once "$file" 0 || fail "the write before the disk filled failed"
before=$(cat "$file")
dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
if "$writer" once "$file" 1 2>"$work/full.log"; then fail "a write to a full disk succeeded"; fi
[[ $(wc -l <"$work/full.log") -eq 1 ]] || fail "a full disk said more than one line: $(cat "$work/full.log")"
grep -q "settings file $file not saved: .*No space left on device" "$work/full.log" ||
  fail "a full disk said: $(cat "$work/full.log")"
[[ $(cat "$file") == "$before" ]] || fail "a failed write changed the file"
"$writer" check "$file" || fail "the file is not whole after the failed write"
echo "settings_file_safety.sh: a full disk costs one line and leaves the file as it was"
