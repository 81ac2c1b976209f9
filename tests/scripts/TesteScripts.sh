#!/usr/bin/env bash
# The README's two commands stand on scripts/construir.sh and scripts/executar.sh: a broken build
# must stop them with a non-zero status, and the user's options must reach sudoku-lote alone.
# Each script runs from a copy in a scratch project, so the real build folder is never touched.
set -uo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhas=0
falhar() { echo "FALHOU: $*" >&2; falhas=$((falhas + 1)); }

# --- construir.sh: a source that no longer compiles fails the build, also after a good build.
projeto=$tmp/projeto
mkdir -p "$projeto/scripts"
cp "$raiz/scripts/construir.sh" "$projeto/scripts/"
cat > "$projeto/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(sonda CXX)
add_executable(sonda sonda.cpp)
CMAKE
echo 'int main() { return 0; }' > "$projeto/sonda.cpp"
bash "$projeto/scripts/construir.sh" normal >"$tmp/bom.txt" 2>&1 || falhar "uma construção boa terminou com erro: $(cat "$tmp/bom.txt")"
echo 'int main() { return nao_existe; }' > "$projeto/sonda.cpp"
if bash "$projeto/scripts/construir.sh" normal >"$tmp/mau.txt" 2>&1; then
  falhar "uma fonte que não compila terminou com estado 0"
fi
grep -q 'nao_existe' "$tmp/mau.txt" || falhar "o erro do compilador não foi mostrado"

# --- executar.sh without a display: the user's options go to sudoku-lote exactly as given.
exec_dir=$tmp/executar
mkdir -p "$exec_dir/scripts" "$exec_dir/build/normal/bin" "$tmp/chamador"
cp "$raiz/scripts/executar.sh" "$exec_dir/scripts/"
printf '#!/bin/sh\nexit 0\n' > "$exec_dir/scripts/install-deps.sh"
# Stand-in for the build: records what it was asked to build.
printf '#!/bin/sh\necho "$@" > "%s"\n' "$tmp/construido.txt" > "$exec_dir/scripts/construir.sh"
# Stand-ins for the programs: record their arguments, one per line, and the folder they ran in.
for programa in sudoku-lote sudoku-cadernos; do
  cat > "$exec_dir/build/normal/bin/$programa" <<'SH'
#!/bin/sh
pwd > argumentos.txt
for a in "$@"; do printf '%s\n' "$a" >> argumentos.txt; done
SH
  chmod +x "$exec_dir/build/normal/bin/$programa"
done
(cd "$tmp/chamador" && env -u DISPLAY -u WAYLAND_DISPLAY bash "$exec_dir/scripts/executar.sh" --tipo hexa --titulo "Férias 2") \
  || falhar "executar.sh terminou com erro"
printf '%s\n' "$tmp/chamador" --tipo hexa --titulo "Férias 2" > "$tmp/esperado.txt"
diff -u "$tmp/esperado.txt" "$tmp/chamador/argumentos.txt" || falhar "executar.sh não passou só as opções do utilizador"
# The first run builds only the program it runs, not the tests and benchmarks.
[ "$(cat "$tmp/construido.txt")" = "normal sudoku-lote" ] \
  || falhar "sem ecrã, executar.sh construiu \"$(cat "$tmp/construido.txt")\" em vez de só sudoku-lote"
rm -f "$exec_dir/argumentos.txt"
(cd "$tmp/chamador" && DISPLAY=:99 bash "$exec_dir/scripts/executar.sh" --janela) || falhar "executar.sh com ecrã terminou com erro"
[ "$(cat "$tmp/construido.txt")" = "normal sudoku-cadernos" ] \
  || falhar "com ecrã, executar.sh construiu \"$(cat "$tmp/construido.txt")\" em vez de só sudoku-cadernos"
[ "$(tail -n 1 "$exec_dir/argumentos.txt" 2>/dev/null)" = "--janela" ] || falhar "com ecrã, executar.sh não abriu a janela"

# --- executar.sh stops when the build fails, before running anything.
printf '#!/bin/sh\nexit 1\n' > "$exec_dir/scripts/construir.sh"
rm -f "$tmp/chamador/argumentos.txt"
if (cd "$tmp/chamador" && env -u DISPLAY -u WAYLAND_DISPLAY bash "$exec_dir/scripts/executar.sh"); then
  falhar "executar.sh terminou com estado 0 depois de uma construção falhada"
fi
[ ! -e "$tmp/chamador/argumentos.txt" ] || falhar "executar.sh correu o programa depois de uma construção falhada"

[ "$falhas" -eq 0 ]
