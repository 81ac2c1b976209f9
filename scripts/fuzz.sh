#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer (AddressSanitizer + UBSan, in
# build/fuzz) and runs each for SEGUNDOS seconds (default 60), one after the other, starting
# from its seeds, its kept regression inputs and what earlier runs added to build/fuzz/corpus.
# Prints executions, coverage and findings per target; exits non-zero when any target found a
# crash, undefined behaviour, a leak, a broken property or an input slower than 30 seconds. The
# input that failed is left in build/fuzz/achados/<alvo>/: copy it to fuzz/<alvo>/regressoes/
# under a name that says what it shows, and fix the code.
set -euo pipefail
cd "$(dirname "$0")/.."
segundos=${1:-60}
if ! [[ $segundos =~ ^[1-9][0-9]*$ ]]; then
  echo "Uso: scripts/fuzz.sh [SEGUNDOS por alvo]" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null; then
  echo "clang++ não está instalado: não é possível construir os alvos de fuzzing." >&2
  exit 1
fi

alvos=(fonte gravacao titulo opcoes leitura explicador)
construcao=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$construcao" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DSUDOKU_FUZZ=ON -DSUDOKU_BENCH=OFF -DSUDOKU_WINDOW=OFF \
  >/dev/null
if ! cmake --build "$construcao" --target "${alvos[@]/#/fuzz_}" -- -j"$(nproc)" 2>&1 |
  { grep -v '^\[' || true; }; then
  echo "A construção dos alvos de fuzzing falhou." >&2
  exit 1
fi

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# Longest input per target: titles and options are short; fonts and recordings take the size of
# their largest seed; puzzle lists, a few grids and lines past the target's small line bound.
declare -A maximo=([fonte]=20000 [gravacao]=16384 [titulo]=512 [opcoes]=1024 [leitura]=4096 [explicador]=512)

falhas=0
resumo=()
for alvo in "${alvos[@]}"; do
  corpus=$construcao/corpus/$alvo
  achados=$construcao/achados/$alvo
  registo=$construcao/registo-$alvo.txt
  mkdir -p "$corpus" "$achados"
  entradas=("$corpus" "fuzz/$alvo/sementes")
  [ -d "fuzz/$alvo/regressoes" ] && entradas+=("fuzz/$alvo/regressoes")
  opcoes=(-max_total_time="$segundos" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$achados/")
  [ -n "${maximo[$alvo]:-}" ] && opcoes+=(-max_len="${maximo[$alvo]}")
  # Titles long enough to wrap are tried from the start, not after the short ones run dry.
  [ "$alvo" = titulo ] && opcoes+=(-len_control=0)
  echo "== fuzz_$alvo: $segundos s"
  estado=0
  "$construcao/bin/fuzz_$alvo" "${opcoes[@]}" "${entradas[@]}" >"$registo" 2>&1 || estado=$?
  execucoes=$(sed -n 's/^stat::number_of_executed_units: *//p' "$registo" | tail -n1)
  cobertura=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$registo" | tail -n1 || true)
  if [ "$estado" -eq 0 ]; then
    resultado="sem achados"
  else
    resultado="ACHADO (estado $estado): $(ls -t "$achados" | head -n1)"
    falhas=$((falhas + 1))
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|propriedade violada)' "$registo" | head -n5 >&2 || true
  fi
  resumo+=("$(printf '%-9s %12s execuções  %-22s %s' "$alvo" "${execucoes:-?}" "${cobertura:-?}" "$resultado")")
done

echo "== resumo ($segundos s por alvo; registos em $construcao/registo-*.txt)"
printf '%s\n' "${resumo[@]}"
[ "$falhas" -eq 0 ]
