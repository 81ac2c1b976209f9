#!/usr/bin/env bash
# Extracts the texts from the sources as the pot target does and checks that every catalog of
# po/LINGUAS translates each of them (msgcmp counts untranslated and fuzzy entries as missing),
# and that msgfmt accepts every catalog with its format checks.
set -euo pipefail
fontes=$1
xgettext=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake -DXGETTEXT="$xgettext" -DFONTES="$fontes" -DSAIDA="$tmp/textos.pot" \
  -P "$fontes/po/ExtrairTextos.cmake"
if ! grep -q '^msgid "..*"' "$tmp/textos.pot"; then
  echo "A extração não encontrou nenhum texto marcado" >&2
  exit 1
fi

falhas=0
while read -r lingua; do
  case $lingua in '' | '#'*) continue ;; esac
  echo "== $lingua"
  msgfmt --check -o /dev/null "$fontes/po/$lingua.po" || falhas=1
  msgcmp "$fontes/po/$lingua.po" "$tmp/textos.pot" || falhas=1
done <"$fontes/po/LINGUAS"
exit $falhas
