#!/usr/bin/env bash
# The manual pages as installed: each language's page where man-db looks for it, the same bytes
# as its source, and man opening the English page under English and the Portuguese one under
# Portuguese, C and any language without pages.
# Usage: TesteManuaisInstalados.sh RESOURCES_BUILD_FOLDER RESOURCES_FOLDER MANUAL...
set -uo pipefail
construcao=$1
recursos=$2
shift 2
command -v man >/dev/null || { echo "sem man: teste saltado"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhas=0
falhar() { echo "FALHOU: $*" >&2; falhas=$((falhas + 1)); }

# Only this folder's install rules: the pages, not the programs.
if ! cmake -DCMAKE_INSTALL_PREFIX="$tmp/usr" -DCMAKE_INSTALL_COMPONENT=Unspecified \
  -P "$construcao/cmake_install.cmake" >"$tmp/instalar.txt" 2>&1; then
  cat "$tmp/instalar.txt" >&2
  exit 1
fi
mandir=$tmp/usr/share/man

for manual in "$@"; do
  for lingua in "" en/; do
    instalado=$mandir/${lingua}man1/$manual.1.gz
    if [ ! -f "$instalado" ]; then
      falhar "falta ${instalado#"$tmp"}"
      continue
    fi
    cmp -s <(gzip -dc "$instalado") "$recursos/$lingua$manual.1" ||
      falhar "${instalado#"$tmp"} não é $lingua$manual.1"
  done

  # LANGUAGE as a desktop sets it; C.UTF-8 is the one locale every Debian has.
  while read -r linguagem esperado; do
    [ "$linguagem" = - ] && linguagem=""
    pagina=$(LANGUAGE=$linguagem LC_ALL=C.UTF-8 MANPATH=$mandir man -w "$manual" 2>&1)
    [ "$pagina" = "$mandir/${esperado}man1/$manual.1.gz" ] ||
      falhar "man $manual com LANGUAGE=$linguagem abre ${pagina#"$tmp"}"
  done <<'CASOS'
en en/
en_GB en/
fr:en en/
- 
pt 
pt_PT 
fr 
CASOS
done

[ "$falhas" -eq 0 ]
