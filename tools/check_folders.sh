#!/usr/bin/env bash
# Which folder of src/ may include which: every #include "..." between two
# folders must be an arrow of tools/folder_rules.txt, every folder must be
# listed there, and neither the table nor the includes may hold a cycle.
# Prints file:line for each include out of place, and one "ok" line when all
# is well. --src DIR and --rules FILE check another tree or table (the
# tests' fixtures).
set -euo pipefail
exec python3 "$(dirname "$0")/folder_graph.py" check "$@"
