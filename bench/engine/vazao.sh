#!/usr/bin/env bash
# Generator throughput of sudoku-lote: per kind and level, QUANTIDADE puzzles (default 100) with
# 1 and with 2 workers, each command run REPETICOES times (default 3), keeping the fastest run
# (the machines are shared, so the slowest runs measure the neighbours). Shows wall and CPU
# milliseconds and puzzles per second of wall time. With ANTES naming an earlier sudoku-lote,
# both run alternately on the same commands and the last columns are its wall and CPU times and
# the ratios before / now (CPU is the steadier one on a busy machine).
#
#   bash bench/engine/vazao.sh                       # after bash scripts/construir.sh normal
#   ANTES=/tmp/sudoku-lote-antes bash bench/engine/vazao.sh
# TIPOS and NIVEIS narrow the table (default: hexa samurai, every level).
# The "meta" column holds the goal for the big kinds, on the 2-worker rows: QUANTIDADE puzzles
# in under 1 s of wall time and under 2 s of CPU ("sim" or "não"; "-" on the 1-worker rows).
set -euo pipefail
cd "$(dirname "$0")/../.."
lote=${LOTE:-build/normal/bin/sudoku-lote}
antes=${ANTES:-}
quantidade=${QUANTIDADE:-100}
repeticoes=${REPETICOES:-3}
tipos=${TIPOS:-hexa samurai}
niveis=${NIVEIS:-facil medio dificil muito-dificil progressivo}
if [ ! -x "$lote" ]; then
  echo "Falta $lote: construa primeiro com bash scripts/construir.sh normal" >&2
  exit 1
fi

# "wall_ms cpu_ms" of one run, its output discarded.
medir() {
  local f
  f=$(mktemp)
  /usr/bin/time -f '%e %U %S' -o "$f" "$@" >/dev/null 2>&1
  awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' "$f"
  rm -f "$f"
}

# Puzzles per second for a count and milliseconds.
por_segundo() { awk -v q="$1" -v t="$2" 'BEGIN { printf "%.0f", (t > 0 ? q * 1000 / t : 0) }'; }

razao() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

# Fastest "wall_ms cpu_ms" (by wall) of a list of such lines.
menor() { sort -n | head -1; }

printf '%-8s %-14s %7s %9s %9s %9s %9s %5s' tipo nível tarefas "wall ms" "cpu ms" puzzles/s \
  "p/s cpu" meta
[ -n "$antes" ] && printf ' %11s %10s %10s %10s' "antes wall" "antes cpu" "wall a/a" "cpu a/a"
printf '\n'
for tipo in $tipos; do
  for nivel in $niveis; do
    for tarefas in 1 2; do
      comando=(--tipo "$tipo" --nivel "$nivel" --quantidade "$quantidade" --semente 1
        --tarefas "$tarefas" --texto -)
      agora=() velho=()
      for ((r = 1; r <= repeticoes; r++)); do
        [ -n "$antes" ] && velho+=("$(medir "$antes" "${comando[@]}")")
        agora+=("$(medir "$lote" "${comando[@]}")")
      done
      read -r wall cpu < <(printf '%s\n' "${agora[@]}" | menor)
      meta=-
      if [ "$tarefas" = 2 ]; then
        meta=$(awk -v w="$wall" -v c="$cpu" 'BEGIN { print (w < 1000 && c < 2000 ? "sim" : "não") }')
      fi
      printf '%-8s %-14s %7s %9s %9s %9s %9s %5s' "$tipo" "$nivel" "$tarefas" "$wall" "$cpu" \
        "$(por_segundo "$quantidade" "$wall")" "$(por_segundo "$quantidade" "$cpu")" "$meta"
      if [ -n "$antes" ]; then
        read -r vwall vcpu < <(printf '%s\n' "${velho[@]}" | menor)
        printf ' %11s %10s %10s %10s' "$vwall" "$vcpu" "$(razao "$vwall" "$wall")" "$(razao "$vcpu" "$cpu")"
      fi
      printf '\n'
    done
  done
done
