#!/usr/bin/env bash
# Rating speed against qqwing as a yardstick (qqwing guesses where we explain; it is never a
# dependency): QUANTIDADE fresh qqwing "expert" puzzles (default 500), rated with
#   sudoku-lote --classificar FICHEIRO --tarefas 1
# and solved with
#   qqwing --solve --stats
# on the same file, each REPETICOES times (default 3), keeping the least CPU time (user + system;
# the machines are shared, so wall time measures the neighbours). Prints both and the ratio.
# Then, as a second table, the 100 Extremo 9 x 9 puzzles of the generator on two workers.
#
#   bash bench/engine/classificar.sh          # after bash scripts/construir.sh normal sudoku-lote
# FICHEIRO rates a given list instead of a fresh one (e.g. to compare two builds on one list).
set -euo pipefail
cd "$(dirname "$0")/../.."
lote=${LOTE:-build/normal/bin/sudoku-lote}
quantidade=${QUANTIDADE:-500}
repeticoes=${REPETICOES:-3}
if [ ! -x "$lote" ]; then
  echo "Falta $lote: construa primeiro com bash scripts/construir.sh normal sudoku-lote" >&2
  exit 1
fi
if ! command -v qqwing >/dev/null; then
  echo "Falta o qqwing (só serve de termo de comparação)." >&2
  exit 1
fi

pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
lista=${FICHEIRO:-$pasta/lista.txt}
if [ -z "${FICHEIRO:-}" ]; then
  qqwing --generate "$quantidade" --difficulty expert --one-line >"$lista" 2>/dev/null
fi

# "wall_ms cpu_ms" of the fastest (by CPU) of REPETICOES runs, output discarded; the input is
# the list on standard input.
medir() {
  local melhor="" f
  f="$pasta/tempo"
  for ((k = 0; k < repeticoes; k++)); do
    # bash's own timer gives milliseconds; /usr/bin/time rounds CPU time to 10 ms.
    { TIMEFORMAT='%3R %3U %3S'; time "$@" <"$lista" >/dev/null 2>&1; } 2>"$f"
    local linha
    linha=$(awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' "$f")
    if [ -z "$melhor" ] || [ "${linha#* }" -lt "${melhor#* }" ]; then melhor=$linha; fi
  done
  echo "$melhor"
}

read -r lw lc < <(medir "$lote" --classificar - --tarefas 1)
read -r qw qc < <(medir qqwing --solve --stats)
printf '%-40s %10s %10s\n' "$(wc -l <"$lista") puzzles" "parede ms" "CPU ms"
printf '%-40s %10d %10d\n' "sudoku-lote --classificar --tarefas 1" "$lw" "$lc"
printf '%-40s %10d %10d\n' "qqwing --solve --stats" "$qw" "$qc"
awk -v a="$lc" -v b="$qc" 'BEGIN { printf "%-40s %21.2f\n", "razão CPU (sudoku-lote / qqwing)", (b > 0 ? a / b : 0) }'

read -r ew ec < <(medir "$lote" --nivel extremo --quantidade 100 --tarefas 2 --texto /dev/null)
printf '%-40s %10d %10d\n' "100 Extremo 9 x 9, 2 tarefas" "$ew" "$ec"
