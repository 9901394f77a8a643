#!/usr/bin/env bash
# Fetches the Debian source packages of the libraries the web build compiles
# to WebAssembly, through an apt configuration of its own (its own sources
# list with the deb-src entries of the system's Debian mirror, its own state,
# cache and lists under the build folder). The system's apt setup is only
# read, never changed.
#   tools/web/fetch_sources.sh <folder> <source package>...
set -euo pipefail
folder=$1
shift
apt_dir=$folder/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/state" \
  "$apt_dir/parts" "$apt_dir/preferences.d"

# The system's Debian mirrors (entries of other vendors' repositories are
# left out): its deb822 entries and its one-line lists, each deb entry
# turned into the matching deb-src one.
for file in /etc/apt/sources.list.d/*.sources; do
  if [[ -f $file ]] && grep -qE '^URIs:.*debian' "$file"; then
    sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt_dir/parts/$(basename "$file")"
  fi
done
sources=$apt_dir/sources.list
cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
  sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' >"$sources" || true
if [[ ! -s $sources ]] && ! grep -qs '^URIs:' "$apt_dir"/parts/*.sources; then
  echo "fetch_sources: no Debian mirror found in /etc/apt/sources.list*" >&2
  exit 1
fi

apt_options=(
  -o "Dir::Etc::SourceList=$sources"
  -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::Etc::PreferencesParts=$apt_dir/preferences.d"
  -o "Dir::State=$apt_dir/state"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::State::status=/var/lib/dpkg/status"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Get::List-Cleanup=0"
  # Run as root, apt downloads as its own user, who may not write into the
  # build folder; the files are only unpacked, never installed.
  -o "APT::Sandbox::User=root"
)
apt-get "${apt_options[@]}" -qq update
cd "$folder"
# A mirror may list a security update without serving its source; the
# release's own version is taken then.
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
for package in "$@"; do
  if ! apt-get "${apt_options[@]}" -qq source "$package" 2>/dev/null; then
    echo "fetch_sources: $package: newest source not served; taking $release's"
    apt-get "${apt_options[@]}" -qq source "$package/$release"
  fi
done
