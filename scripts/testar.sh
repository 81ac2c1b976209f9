#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in the optimised build and in the
# AddressSanitizer + UndefinedBehaviorSanitizer build (which stops at the first report). Then the
# tests of the engine, the export run and sudoku-lote, which run workers, under ThreadSanitizer,
# and a short fuzzing round of every target (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
# The tests expect the default language; those of another language set their own locale.
export LC_ALL=C.UTF-8
unset LANGUAGE LANG LC_MESSAGES
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for variante in normal asan; do
  echo "== $variante: construir"
  bash scripts/construir.sh "$variante"
  echo "== $variante: testes"
  ctest --test-dir "build/$variante" --output-on-failure -j"$(nproc)" --timeout 900
done
echo "== tsan: construir"
bash scripts/construir.sh tsan
echo "== tsan: testes do motor, da exportação e do sudoku-lote"
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
# Only those programs are built here: the tests of the other programs (their placeholders, the
# scripts' test, the kept fuzzing inputs) are left out, and so are the explainer's replays over
# every kind, which run on one thread and took a third of this round.
ctest --test-dir build/tsan --output-on-failure -j"$(nproc)" --timeout 900 \
  -E '_NOT_BUILT$|^Scripts\.|^fuzz_|^Tipos/ExplicadorPorTipo\.'
# A short fuzzing round of every target (the kept inputs already ran above, in both builds).
if command -v clang++ >/dev/null; then
  bash scripts/fuzz.sh 20
else
  echo "== fuzzing saltado: clang++ não está instalado"
fi
