#!/usr/bin/env bash
# The manual pages render without warnings, and they, --ajuda and the bash completion list the
# same options, so that none of them drifts from the program.
# Usage: TesteManuais.sh RESOURCES_FOLDER SUDOKU_LOTE
set -uo pipefail
recursos=$1
lote=$2
falhas=0
falhar() { echo "FALHOU: $*" >&2; falhas=$((falhas + 1)); }

# --- Rendering: man-db's own check, with groff's warnings on. Each page calls itself what its
# file is called, in its title and its NOME line, which is what man and apropos show.
for manual in sudoku-lote sudoku-cadernos; do
  avisos=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$recursos/$manual.1" 2>&1 >/dev/null)
  [ -z "$avisos" ] || falhar "$manual.1 tem avisos: $avisos"
  titulo=$(sed -nE 's/^\.TH ([^ ]+) .*/\1/p' "$recursos/$manual.1")
  [ "$titulo" = "${manual^^}" ] || falhar "$manual.1 tem o título \"$titulo\""
  nome=$(awk '/^\.SH /{sec=$0; next} sec==".SH NOME" {print; exit}' "$recursos/$manual.1")
  [[ "$nome" == "$manual \\- "* ]] || falhar "$manual.1 tem o NOME \"$nome\""
done

# --- Options. From --ajuda: the lines that introduce an option ("  -t, --tipo ...").
ajuda=$("$lote" --ajuda) || falhar "--ajuda terminou com erro"
longas_ajuda=$(sed -nE 's/^ +(-[a-zA-Z], )?(--[a-z-]+).*/\2/p' <<<"$ajuda" | sort)
curtas_ajuda=$(sed -nE 's/^ +(-[a-zA-Z]), (--[a-z-]+).*/\1 \2/p' <<<"$ajuda" | sort)
# From the manual: the tags of the OPÇÕES section (the line after each .TP).
opcoes_manual=$(awk '/^\.SH /{sec=$0} sec==".SH OPÇÕES" && marca {print} {marca=($0==".TP")}' \
  "$recursos/sudoku-lote.1" | sed 's/\\-/-/g')
longas_manual=$(grep -oE -- '--[a-z-]+' <<<"$opcoes_manual" | sort)
curtas_manual=$(sed -nE 's/^\.[A-Z]+ (-[a-zA-Z]) ", " (--[a-z-]+).*/\1 \2/p' <<<"$opcoes_manual" | sort)
[ -n "$longas_ajuda" ] || falhar "não se encontraram opções em --ajuda"
[ "$longas_ajuda" = "$longas_manual" ] ||
  falhar "opções de --ajuda e do manual diferem: $(diff <(echo "$longas_ajuda") <(echo "$longas_manual") | grep '^[<>]' | tr '\n' ' ')"
[ "$curtas_ajuda" = "$curtas_manual" ] ||
  falhar "formas curtas de --ajuda e do manual diferem: $(diff <(echo "$curtas_ajuda") <(echo "$curtas_manual") | grep '^[<>]' | tr '\n' ' ')"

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
# The level names must be those the program accepts.
for nivel in $(completar --nivel ""); do
  "$lote" --nivel "$nivel" --quantidade 1000 >/dev/null 2>"${TMPDIR:-/tmp}/nivel.$$"
  grep -q "nível desconhecido" "${TMPDIR:-/tmp}/nivel.$$" && falhar "o programa não aceita o nível $nivel"
done
rm -f "${TMPDIR:-/tmp}/nivel.$$"

[ "$falhas" -eq 0 ]
