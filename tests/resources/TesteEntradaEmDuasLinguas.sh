#!/usr/bin/env bash
# The desktop entry and the metainfo speak both languages: every text a menu or a software
# centre shows has its English and its Portuguese version, so that a text added or split in
# one language is not missing from the other. (janela_instalacao runs the validators.)
# Usage: TesteEntradaEmDuasLinguas.sh RESOURCES_FOLDER
set -uo pipefail
recursos=$1
falhas=0
falhar() { echo "FALHOU: $*" >&2; falhas=$((falhas + 1)); }

# --- Desktop entry: the untranslated keys are Portuguese, each with an [en] beside it.
entrada=$recursos/pt.cosmetaborda.sudoku.desktop
for chave in Name GenericName Comment Keywords; do
  grep -q "^$chave=" "$entrada" || continue
  valor=$(sed -n "s/^$chave\[en\]=//p" "$entrada")
  [ -n "$valor" ] || falhar "$chave sem ${chave}[en]"
done
# A key translated to English only would show Portuguese to no one.
while read -r chave; do
  grep -q "^$chave=" "$entrada" || falhar "${chave}[en] sem $chave"
done < <(sed -nE 's/^([A-Za-z]+)\[en\]=.*/\1/p' "$entrada")

# --- Metainfo: the untranslated texts are English (what software centres show in any language
# without texts of its own), and each has its Portuguese (xml:lang="pt").
metainfo=$recursos/pt.cosmetaborda.sudoku.metainfo.xml
for elemento in summary p caption; do
  ingles=$(grep -cE "<$elemento>" "$metainfo")
  portugues=$(grep -cE "<$elemento xml:lang=\"pt\">" "$metainfo")
  [ "$ingles" -gt 0 ] || falhar "o metainfo não tem <$elemento>"
  [ "$ingles" = "$portugues" ] || falhar "<$elemento>: $ingles em inglês e $portugues em português"
done

[ "$falhas" -eq 0 ]
