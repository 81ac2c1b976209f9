#!/usr/bin/env bash
# Configures and builds one variant: "normal" (optimised), "asan" (AddressSanitizer + UBSan) or
# "tsan" (ThreadSanitizer; only the programs that run workers and their tests).
# Any further arguments name the targets to build (by default all of the variant's).
# Any failure of the configuration or the build stops the script with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
variante=${1:-normal}
alvos=()
# The sanitizer builds keep line tables only (-g1): reports still name files and lines, and a cold
# build takes a fifth less time than with full debug information.
case "$variante" in
  normal) opcoes=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan) opcoes=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DSUDOKU_SANITIZE=ON -DSUDOKU_BENCH=OFF) ;;
  tsan)
    opcoes=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DSUDOKU_TSAN=ON -DSUDOKU_BENCH=OFF -DSUDOKU_WINDOW=OFF)
    alvos=(--target testes_engine testes_app_exportacao testes_app_lote) ;;
  *) echo "Variante desconhecida: $variante (normal, asan ou tsan)" >&2; exit 2 ;;
esac
if [ $# -gt 1 ]; then alvos=(--target "${@:2}"); fi
cmake -S . -B "build/$variante" -G Ninja "${opcoes[@]}" >/dev/null
# Ninja's progress lines are dropped. With pipefail the pipeline fails when the build does;
# grep's own status (1 when every line was a progress line) is not the build's.
if ! cmake --build "build/$variante" "${alvos[@]}" -- -j"$(nproc)" 2>&1 | { grep -v '^\[' || true; }; then
  echo "A construção ($variante) falhou." >&2
  exit 1
fi
