#!/usr/bin/env bash
# Lists, in sudoku-lote's text form, the puzzles of every kind and level over many seeds, so that
# a change to the engine that must not change its output can be checked against an earlier build:
#
#   bash bench/identidade.sh > antes.txt        # on the build before the change
#   bash bench/identidade.sh | diff antes.txt - # on the build after it: no output when identical
#
# A puzzle's line holds its level, seed, clues and solution; the solution comes from the attempt
# that succeeded, so a changed attempt count shows as a changed line too.
# LOTES batches of 100 9x9 puzzles per level (default 3) and HEXA/SAMURAI puzzles per level of
# the other kinds (default 30 each); LOTE names the sudoku-lote to run.
set -euo pipefail
cd "$(dirname "$0")/.."
lote=${LOTE:-build/normal/bin/sudoku-lote}
lotes=${LOTES:-3}
hexa=${HEXA:-30}
samurai=${SAMURAI:-30}
if [ ! -x "$lote" ]; then
  echo "Falta $lote: construa primeiro com bash scripts/construir.sh normal" >&2
  exit 1
fi

erros=$(mktemp)
trap 'rm -f "$erros"' EXIT

# The progress lines go to standard error; they are shown only when a run fails.
listar() {
  local tipo=$1 nivel=$2 quantidade=$3 semente=$4
  echo "# $tipo $nivel $quantidade $semente"
  if ! "$lote" --tipo "$tipo" --nivel "$nivel" --quantidade "$quantidade" --semente "$semente" \
    --texto - 2>"$erros"; then
    cat "$erros" >&2
    exit 1
  fi
}

for nivel in facil medio dificil muito-dificil progressivo extremo; do
  for ((k = 0; k < lotes; k++)); do listar normal "$nivel" 100 $((k * 1000)); done
  listar hexa "$nivel" "$hexa" 7
  listar samurai "$nivel" "$samurai" 11
done
