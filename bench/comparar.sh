#!/usr/bin/env bash
# Side-by-side wall-clock timings of sudoku-lote: against QQWing, a peer generator, and with two
# workers against one. The two commands of a row run alternately, REPETICOES times each (default
# 7), each repetition with its own seed shared by both sides of a --tarefas row; the table shows
# the medians in milliseconds and their ratio (first / second: below 1 the first is faster).
# Every command's output is discarded, so sudoku-lote writes its text form to standard output.
#
# Build first: bash scripts/construir.sh normal
# QQWing is only a yardstick, never a dependency of the project: apt-get install qqwing
# (its rows are left out when it is not installed).
set -euo pipefail
cd "$(dirname "$0")/.."
lote=${LOTE:-build/normal/bin/sudoku-lote}
repeticoes=${REPETICOES:-7}
if [ ! -x "$lote" ]; then
  echo "Falta $lote: construa primeiro com bash scripts/construir.sh normal" >&2
  exit 1
fi

# Milliseconds that a command takes, its output discarded.
medir() {
  local inicio fim
  inicio=$(date +%s%N)
  "$@" >/dev/null 2>&1
  fim=$(date +%s%N)
  echo $(((fim - inicio) / 1000000))
}

mediana() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# linha NOME "COMANDO A" "COMANDO B": {s} in a command becomes the repetition's seed.
linha() {
  local nome=$1 a=$2 b=$3 r ta=() tb=()
  for ((r = 1; r <= repeticoes; r++)); do
    ta+=("$(medir ${a//\{s\}/$r})")
    tb+=("$(medir ${b//\{s\}/$r})")
  done
  local ma mb
  ma=$(printf '%s\n' "${ta[@]}" | mediana)
  mb=$(printf '%s\n' "${tb[@]}" | mediana)
  printf '%-44s %9s %9s %7s\n' "$nome" "$ma" "$mb" "$(awk -v a="$ma" -v b="$mb" 'BEGIN { printf "%.2f", a / b }')"
  printf '    A: %s\n    B: %s\n' "$a" "$b"
}

echo "$(nproc) processadores; $repeticoes repetições por comando"
printf '%-44s %9s %9s %7s\n' "comparação (A contra B)" "A ms" "B ms" "A/B"
if command -v qqwing >/dev/null; then
  linha "40 Difícil contra qqwing intermediate" \
    "$lote --nivel dificil --quantidade 40 --semente {s} --texto -" \
    "qqwing --generate 40 --difficulty intermediate --one-line"
  linha "40 Progressivo contra qqwing (qualquer nível)" \
    "$lote --nivel progressivo --quantidade 40 --semente {s} --texto -" \
    "qqwing --generate 40 --one-line"
else
  echo "qqwing não está instalado (apt-get install qqwing): comparações com o qqwing omitidas"
fi
linha "20 x 9x9 Difícil: --tarefas 2 contra 1" \
  "$lote --nivel dificil --quantidade 20 --semente {s} --texto - --tarefas 2" \
  "$lote --nivel dificil --quantidade 20 --semente {s} --texto - --tarefas 1"
linha "1 Hexa Muito Difícil: --tarefas 2 contra 1" \
  "$lote --tipo hexa --nivel muito-dificil --quantidade 1 --semente {s} --texto - --tarefas 2" \
  "$lote --tipo hexa --nivel muito-dificil --quantidade 1 --semente {s} --texto - --tarefas 1"
