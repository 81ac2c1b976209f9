#!/usr/bin/env bash
# The manual pages, Portuguese and English, render without warnings, and they, --ajuda and the
# bash completion list the same options, so that none of them drifts from the program.
# Usage: TesteManuais.sh RESOURCES_FOLDER SUDOKU_LOTE
set -uo pipefail
recursos=$1
lote=$2
falhas=0
falhar() { echo "FALHOU: $*" >&2; falhas=$((falhas + 1)); }

# Each page by its file, with the names of its NAME and OPTIONS sections in its language.
paginas=(
  "sudoku-lote.1 NOME OPÇÕES" "sudoku-cadernos.1 NOME OPÇÕES"
  "en/sudoku-lote.1 NAME OPTIONS" "en/sudoku-cadernos.1 NAME OPTIONS"
)

# --- Rendering: man-db's own check, with groff's warnings on. Each page calls itself what its
# file is called, in its title and its NAME line, which is what man and apropos show. A
# translation has the sections of the Portuguese page.
for linha in "${paginas[@]}"; do
  read -r pagina sec_nome _ <<<"$linha"
  manual=$(basename "$pagina" .1)
  avisos=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$recursos/$pagina" 2>&1 >/dev/null)
  [ -z "$avisos" ] || falhar "$pagina tem avisos: $avisos"
  titulo=$(sed -nE 's/^\.TH ([^ ]+) .*/\1/p' "$recursos/$pagina")
  [ "$titulo" = "${manual^^}" ] || falhar "$pagina tem o título \"$titulo\""
  nome=$(awk -v sec=".SH $sec_nome" '/^\.SH /{atual=$0; next} atual==sec {print; exit}' "$recursos/$pagina")
  [[ "$nome" == "$manual \\- "* ]] || falhar "$pagina tem o $sec_nome \"$nome\""
  secoes=$(grep -c '^\.SH ' "$recursos/$pagina")
  secoes_pt=$(grep -c '^\.SH ' "$recursos/$manual.1")
  [ "$secoes" = "$secoes_pt" ] || falhar "$pagina tem $secoes secções e $manual.1 tem $secoes_pt"
done

# --- Options. From --ajuda: the lines that introduce an option ("  -t, --tipo ...").
ajuda=$("$lote" --ajuda) || falhar "--ajuda terminou com erro"
longas_ajuda=$(sed -nE 's/^ +(-[a-zA-Z], )?(--[a-z-]+).*/\2/p' <<<"$ajuda" | sort)
curtas_ajuda=$(sed -nE 's/^ +(-[a-zA-Z]), (--[a-z-]+).*/\1 \2/p' <<<"$ajuda" | sort)
[ -n "$longas_ajuda" ] || falhar "não se encontraram opções em --ajuda"
# From each manual of sudoku-lote: the tags of its OPTIONS section (the line after each .TP).
for linha in "${paginas[@]}"; do
  read -r pagina _ sec_opcoes <<<"$linha"
  [ "$(basename "$pagina")" = sudoku-lote.1 ] || continue
  opcoes_manual=$(awk -v sec=".SH $sec_opcoes" '/^\.SH /{atual=$0} atual==sec && marca {print} {marca=($0==".TP")}' \
    "$recursos/$pagina" | sed 's/\\-/-/g')
  longas_manual=$(grep -oE -- '--[a-z-]+' <<<"$opcoes_manual" | sort)
  curtas_manual=$(sed -nE 's/^\.[A-Z]+ (-[a-zA-Z]) ", " (--[a-z-]+).*/\1 \2/p' <<<"$opcoes_manual" | sort)
  [ "$longas_ajuda" = "$longas_manual" ] ||
    falhar "opções de --ajuda e de $pagina diferem: $(diff <(echo "$longas_ajuda") <(echo "$longas_manual") | grep '^[<>]' | tr '\n' ' ')"
  [ "$curtas_ajuda" = "$curtas_manual" ] ||
    falhar "formas curtas de --ajuda e de $pagina diferem: $(diff <(echo "$curtas_ajuda") <(echo "$curtas_manual") | grep '^[<>]' | tr '\n' ' ')"
done

# --- Completion: the options it offers, and the values of --tipo and --nivel.
completar() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1));
           _sudoku_lote; [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s\n" "${COMPREPLY[@]}"' _ "$recursos/sudoku-lote.bash" sudoku-lote "$@"
}
longas_completacao=$(completar -- | sort)
[ "$longas_ajuda" = "$longas_completacao" ] ||
  falhar "opções de --ajuda e da completação diferem: $(diff <(echo "$longas_ajuda") <(echo "$longas_completacao") | grep '^[<>]' | tr '\n' ' ')"
esperar() {
  local esperado=$1
  shift
  local obtido
  obtido=$(completar "$@" | tr '\n' ' ')
  [ "$obtido" = "$esperado" ] || falhar "completar [$*] deu \"$obtido\" em vez de \"$esperado\""
}
esperar "--tipo --titulo " --ti
esperar "normal hexa samurai " --tipo ""
esperar "hexa " -t h
esperar "medio muito-dificil " --nivel m
esperar "muito-dificil " --nivel = mu
esperar "facil medio dificil muito-dificil progressivo " --nivel =
esperar "" --quantidade ""
esperar "pt en " --idioma ""
# The level names must be those the program accepts.
for nivel in $(completar --nivel ""); do
  "$lote" --nivel "$nivel" --quantidade 1000 >/dev/null 2>"${TMPDIR:-/tmp}/nivel.$$"
  grep -q "nível desconhecido" "${TMPDIR:-/tmp}/nivel.$$" && falhar "o programa não aceita o nível $nivel"
done
rm -f "${TMPDIR:-/tmp}/nivel.$$"
# And the languages are those --idioma accepts.
for idioma in $(completar --idioma ""); do
  "$lote" --idioma "$idioma" --ajuda >/dev/null 2>&1 || falhar "o programa não aceita --idioma $idioma"
done

[ "$falhas" -eq 0 ]
