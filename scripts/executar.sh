#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program: the window on a desktop,
# otherwise the default booklet with sudoku-lote.
set -euo pipefail
origem=$PWD
cd "$(dirname "$0")/.."
projeto=$PWD
bash scripts/install-deps.sh
bash scripts/construir.sh normal
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/normal/bin/sudoku ]; then
  exec build/normal/bin/sudoku "$@"
fi
# The booklet goes to the folder the command was started from.
cd "$origem"
exec "$projeto/build/normal/bin/sudoku-lote" "$@"
