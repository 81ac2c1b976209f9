#!/usr/bin/env bash
# Figures of the text runs of sudoku-lote: puzzles per second per kind and level with 1 and 2
# workers (the table of bench/engine/vazao.sh, over every kind), then, for MEMORIA 9 x 9 puzzles
# (default 100000, level NIVEL_MEMORIA, default dificil) written to a file, the peak memory
# (maximum resident set) and the times, and how soon the first line of a long run comes out.
#
#   bash bench/fabrica.sh                  # after bash scripts/construir.sh normal sudoku-lote
#   TIPOS=normal NIVEIS=dificil MEMORIA=10000 bash bench/fabrica.sh
# QUANTIDADE and REPETICOES are vazao.sh's; SO_MEMORIA=1 skips its table.
set -euo pipefail
cd "$(dirname "$0")/.."
lote=${LOTE:-build/normal/bin/sudoku-lote}
memoria=${MEMORIA:-100000}
nivel=${NIVEL_MEMORIA:-dificil}
if [ ! -x "$lote" ]; then
  echo "Falta $lote: construa primeiro com bash scripts/construir.sh normal sudoku-lote" >&2
  exit 1
fi

if [ -z "${SO_MEMORIA:-}" ]; then
  LOTE=$lote TIPOS=${TIPOS:-normal hexa samurai} bash bench/engine/vazao.sh
  echo
fi

pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
for tarefas in 1 2; do
  rm -f "$pasta/puzzles.txt"
  /usr/bin/time -f '%M %e %U %S' -o "$pasta/tempo" "$lote" --quantidade "$memoria" \
    --nivel "$nivel" --semente 1 --tarefas "$tarefas" --silencioso --texto "$pasta/puzzles.txt"
  read -r rss wall utilizador sistema <"$pasta/tempo"
  linhas=$(wc -l <"$pasta/puzzles.txt")
  awk -v n="$memoria" -v nv="$nivel" -v t="$tarefas" -v rss="$rss" -v w="$wall" \
    -v c="$(awk -v u="$utilizador" -v s="$sistema" 'BEGIN { print u + s }')" -v l="$linhas" \
    'BEGIN { printf "%d puzzles 9 x 9 %s, %d tarefa(s), num ficheiro: pico %.1f MB, %.1f s, " \
                    "%.1f s de CPU, %.0f puzzles/s, %d linhas\n", n, nv, t, rss / 1024, w, c,
                    (w > 0 ? n / w : 0), l }'
done

# The first line of a run far too long to finish: the time until it is read.
inicio=$(date +%s%N)
{
  read -r _
  fim=$(date +%s%N)
} < <("$lote" --quantidade 1000000000 --nivel "$nivel" --semente 1 --silencioso --texto - \
  2>/dev/null)
awk -v d="$((fim - inicio))" 'BEGIN { printf "primeira linha de 10^9 puzzles: %.0f ms\n", d / 1e6 }'
