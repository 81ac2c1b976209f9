#!/usr/bin/env bash
# Configures and builds one variant: "normal" (optimised) or "asan" (AddressSanitizer + UBSan).
# Any further arguments name the targets to build (all of them when none is named).
# Any failure of the configuration or the build stops the script with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
variante=${1:-normal}
alvos=()
if [ $# -gt 1 ]; then alvos=(--target "${@:2}"); fi
case "$variante" in
  normal) opcoes=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan) opcoes=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DSUDOKU_SANITIZE=ON -DSUDOKU_BENCH=OFF) ;;
  *) echo "Variante desconhecida: $variante (normal ou asan)" >&2; exit 2 ;;
esac
cmake -S . -B "build/$variante" -G Ninja "${opcoes[@]}" >/dev/null
# Ninja's progress lines are dropped. With pipefail the pipeline fails when the build does;
# grep's own status (1 when every line was a progress line) is not the build's.
if ! cmake --build "build/$variante" "${alvos[@]}" -- -j"$(nproc)" 2>&1 | { grep -v '^\[' || true; }; then
  echo "A construção ($variante) falhou." >&2
  exit 1
fi
