#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what it holds and what it needs.
# Exit 77 (skipped) where Debian's packaging tools are missing.
# Usage: TestePacote.sh BUILD_FOLDER SOURCE_FOLDER
set -uo pipefail
construcao=$1
fontes=$2
for ferramenta in dpkg-deb dpkg-shlibdeps cpack; do
  command -v "$ferramenta" >/dev/null || { echo "sem $ferramenta: teste saltado"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhas=0
falhar() { echo "FALHOU: $*" >&2; falhas=$((falhas + 1)); }

deb=$(bash "$(dirname "$0")/ConstruirDeb.sh" "$construcao" "$tmp/deb") || exit 1
nome=$(dpkg-deb -f "$deb" Package)
[ "$(basename "$deb")" = "${nome}_$(dpkg-deb -f "$deb" Version)_$(dpkg-deb -f "$deb" Architecture).deb" ] ||
  falhar "nome do ficheiro fora da regra do Debian: $(basename "$deb")"
[ "$nome" != sudoku ] || falhar "o nome \"sudoku\" já é de outro pacote do Debian"

# --- Contents: only under /usr, and everything a user meets.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$tmp/conteudo.txt"
fora=$(grep -v '^/usr/' "$tmp/conteudo.txt" | grep -v '^/$')
[ -z "$fora" ] || falhar "ficheiros fora de /usr: $fora"
grep -E '/(testes_|bench_|captura_)' "$tmp/conteudo.txt" && falhar "o pacote leva programas de teste"
esperados=(
  /usr/bin/sudoku-cadernos /usr/bin/sudoku-lote
  /usr/share/applications/pt.cosmetaborda.sudoku.desktop
  /usr/share/icons/hicolor/scalable/apps/pt.cosmetaborda.sudoku.svg
  /usr/share/icons/hicolor/48x48/apps/pt.cosmetaborda.sudoku.png
  /usr/share/icons/hicolor/256x256/apps/pt.cosmetaborda.sudoku.png
  /usr/share/man/man1/sudoku-cadernos.1.gz /usr/share/man/man1/sudoku-lote.1.gz
  /usr/share/man/en/man1/sudoku-cadernos.1.gz /usr/share/man/en/man1/sudoku-lote.1.gz
  /usr/share/locale/en/LC_MESSAGES/sudoku-cadernos.mo
  /usr/share/bash-completion/completions/sudoku-lote
  "/usr/share/doc/$nome/copyright" "/usr/share/doc/$nome/changelog.gz"
)
for metainfo in "$fontes"/resources/*.metainfo.xml; do
  [ -e "$metainfo" ] && esperados+=("/usr/share/metainfo/$(basename "$metainfo")")
done
for f in "${esperados[@]}"; do
  grep -qxF "$f" "$tmp/conteudo.txt" || falhar "falta $f"
done
# "sudoku" is the name of Debian's own game: its command, manual page, desktop entry and icon.
# Any file of ours called so would clash with it or hide it (TesteConvivencia.sh installs both).
do_jogo=$(grep -E '/sudoku(\.[^/]+)?$' "$tmp/conteudo.txt")
[ -z "$do_jogo" ] || falhar "ficheiros com o nome do jogo sudoku do Debian: $do_jogo"

# --- The files themselves: what was built, compressed as Debian wants, licence stated.
dpkg-deb -x "$deb" "$tmp/raiz"
"$tmp/raiz/usr/bin/sudoku-lote" --ajuda >/dev/null || falhar "o sudoku-lote do pacote não corre"
for manual in sudoku-lote sudoku-cadernos en/sudoku-lote en/sudoku-cadernos; do
  cmp -s <(gzip -dc "$tmp/raiz/usr/share/man/$(dirname "$manual")/man1/$(basename "$manual").1.gz" 2>/dev/null) \
    "$fontes/resources/$manual.1" || falhar "o manual $manual do pacote não é o das fontes"
done
gzip -dc "$tmp/raiz/usr/share/doc/$nome/changelog.gz" | head -n 1 |
  grep -q "^$nome ($(dpkg-deb -f "$deb" Version))" || falhar "o changelog não abre com esta versão"
grep -q "LicenseRef-proprietary" "$tmp/raiz/usr/share/doc/$nome/copyright" ||
  falhar "o copyright não diz que ainda não há licença"

# --- Dependencies: the libraries found in the programs and what they load without linking.
depende=$(dpkg-deb -f "$deb" Depends)
nomes=$(tr ',' '\n' <<<"$depende" | sed 's/^ *//; s/ .*//')
for pacote in libc6 libstdc++6 zlib1g libfreetype6 libfontconfig1 libharfbuzz-subset0 liblz4-1 \
  libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2 fonts-dejavu-core libqt6svg6; do
  grep -qxF "$pacote" <<<"$nomes" || falhar "Depends não tem $pacote: $depende"
done

# --- lintian, where it is installed: no error.
if command -v lintian >/dev/null; then
  erros=$(lintian "$deb" 2>/dev/null | grep '^E:')
  [ -z "$erros" ] || falhar "lintian: $erros"
fi

[ "$falhas" -eq 0 ]
