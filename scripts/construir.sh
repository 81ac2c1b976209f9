#!/usr/bin/env bash
# Configures and builds one variant: "normal" (optimised) or "asan" (AddressSanitizer + UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."
variante=${1:-normal}
case "$variante" in
  normal) opcoes=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan) opcoes=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DSUDOKU_SANITIZE=ON -DSUDOKU_BENCH=OFF) ;;
  *) echo "Variante desconhecida: $variante (normal ou asan)" >&2; exit 2 ;;
esac
cmake -S . -B "build/$variante" -G Ninja "${opcoes[@]}" >/dev/null
cmake --build "build/$variante" -- -j"$(nproc)" | grep -v '^\[' || true
test "${PIPESTATUS[0]}" -eq 0
