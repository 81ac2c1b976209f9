#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program: the window on a desktop,
# otherwise the default booklet with sudoku-lote.
set -euo pipefail
origem=$PWD
cd "$(dirname "$0")/.."
projeto=$PWD
bash scripts/install-deps.sh
# Only the program that runs is built; the tests and benchmarks wait for scripts/testar.sh.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  bash scripts/construir.sh normal sudoku-cadernos
  exec build/normal/bin/sudoku-cadernos "$@"
fi
bash scripts/construir.sh normal sudoku-lote
# The booklet goes to the folder the command was started from.
cd "$origem"
exec "$projeto/build/normal/bin/sudoku-lote" "$@"
