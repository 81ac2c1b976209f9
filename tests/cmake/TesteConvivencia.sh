#!/usr/bin/env bash
# Our package installs beside Debian's own "sudoku" (a terminal game): both go into a scratch
# dpkg root, the game first, and dpkg must find no file of one in the other. Then neither may
# take a name the other uses (command, manual page, desktop entry, icon, completion), each
# desktop entry must start its own package's program with its own icon, and every manual page
# of both must open as itself. The machine's own dpkg database is never touched.
# The game's .deb is downloaded by scripts/install-deps.sh into build/pacotes-debian.
# Exit 77 (skipped) where Debian's packaging tools are missing.
# Usage: TesteConvivencia.sh BUILD_FOLDER FOLDER_WITH_THE_GAMES_DEB
set -uo pipefail
construcao=$1
pasta_jogo=$2
for ferramenta in dpkg dpkg-deb dpkg-query cpack man; do
  command -v "$ferramenta" >/dev/null || { echo "sem $ferramenta: teste saltado"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhas=0
falhar() { echo "FALHOU: $*" >&2; falhas=$((falhas + 1)); }

jogos=("$pasta_jogo"/sudoku_*.deb)
if [ ! -f "${jogos[-1]}" ]; then
  echo "FALHOU: falta o pacote sudoku do Debian em $pasta_jogo (bash scripts/install-deps.sh descarrega-o)" >&2
  exit 1
fi
jogo=${jogos[-1]}
[ "$(dpkg-deb -f "$jogo" Package)" = sudoku ] || { echo "FALHOU: $jogo não é o pacote sudoku" >&2; exit 1; }
deb=$(bash "$(dirname "$0")/ConstruirDeb.sh" "$construcao" "$tmp/deb") || exit 1
nosso=$(dpkg-deb -f "$deb" Package)

# --- Both into a scratch root, the game first. Their dependencies are not there (this is no
# system), and neither package has maintainer scripts to run. The machine's own dpkg settings
# may leave out manual pages (as slim container images do): everything is put back in.
raiz=$tmp/raiz
admin=$raiz/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
touch "$admin/status" "$admin/available"
for pacote in "$jogo" "$deb"; do
  if ! dpkg --root="$raiz" --log="$tmp/dpkg.log" --force-depends --force-not-root \
    --path-include='*' -i "$pacote" >"$tmp/dpkg.txt" 2>&1; then
    echo "FALHOU: o dpkg não instalou $(basename "$pacote") depois do jogo:" >&2
    cat "$tmp/dpkg.txt" >&2
    exit 1
  fi
done
for pacote in sudoku "$nosso"; do
  estado=$(dpkg-query --admindir="$admin" -W -f='${db:Status-Status}' "$pacote" 2>&1)
  [ "$estado" = installed ] || falhar "$pacote ficou \"$estado\" em vez de installed"
done

# --- Names a user meets, as "kind name", from a package's files.
nomes() {
  dpkg-query --admindir="$admin" -L "$1" | sed -nE \
    -e 's#^(/usr)?/(s?bin|games)/([^/]+)$#comando \3#p' \
    -e '\#^/usr/share/man/([^/]+/)?man[^/]+/[^/]+$#{s#\.gz$##; s#^.*/([^/]+)\.[^./]+$#manual \1#p}' \
    -e 's#^/usr/share/applications/([^/]+)\.desktop$#entrada \1#p' \
    -e 's#^/usr/share/(icons/.+|pixmaps)/([^/]+)\.(png|svg|svgz|xpm)$#icone \2#p' \
    -e 's#^/usr/share/bash-completion/completions/([^/]+)$#completacao \1#p' \
    -e 's#^/usr/share/metainfo/([^/]+)\.(metainfo|appdata)\.xml$#metainfo \1#p' | sort -u
}
nomes sudoku >"$tmp/nomes_jogo.txt"
nomes "$nosso" >"$tmp/nomes_nossos.txt"
# Each package has names of each kind, or the comparison below would prove nothing.
for tipo in comando manual entrada icone; do
  grep -q "^$tipo " "$tmp/nomes_jogo.txt" || falhar "o jogo não tem nenhum nome do tipo $tipo"
  grep -q "^$tipo " "$tmp/nomes_nossos.txt" || falhar "o nosso pacote não tem nenhum nome do tipo $tipo"
done
comuns=$(comm -12 "$tmp/nomes_jogo.txt" "$tmp/nomes_nossos.txt" | tr '\n' ';')
[ -z "$comuns" ] || falhar "nomes que o jogo sudoku do Debian já usa: $comuns"

# --- What resolves to what, as a user finds it. Debian's PATH has /usr/bin before /usr/games.
caminho=$raiz/usr/local/bin:$raiz/usr/bin:$raiz/bin:$raiz/usr/local/games:$raiz/usr/games
dono() { dpkg-query --admindir="$admin" -S "${1#"$raiz"}" 2>/dev/null | cut -d: -f1; }
for pacote in sudoku "$nosso"; do
  [ "$pacote" = sudoku ] && lista=$tmp/nomes_jogo.txt || lista=$tmp/nomes_nossos.txt
  # Each command is the package's own.
  while read -r _ comando; do
    ficheiro=$( (PATH=$caminho && type -P "$comando"))
    [ "$(dono "$ficheiro")" = "$pacote" ] || falhar "o comando $comando de $pacote abre ${ficheiro:-nada}"
  done < <(grep '^comando ' "$lista")
  # Each desktop entry starts the package's own program, with an icon of the package.
  while read -r _ entrada; do
    ficheiro_entrada=$raiz/usr/share/applications/$entrada.desktop
    exec_=$(sed -nE 's/^Exec=([^ ]+).*/\1/p' "$ficheiro_entrada" | head -n 1)
    icone=$(sed -nE 's/^Icon=(.+)$/\1/p' "$ficheiro_entrada" | head -n 1)
    ficheiro=$( (PATH=$caminho && type -P "$exec_"))
    [ "$(dono "$ficheiro")" = "$pacote" ] ||
      falhar "a entrada $entrada.desktop de $pacote abre ${ficheiro:-nada} (Exec=$exec_)"
    grep -qxF "icone $icone" "$lista" || falhar "a entrada $entrada.desktop de $pacote mostra o ícone $icone, que não é seu"
  done < <(grep '^entrada ' "$lista")
  # Each manual page opens, from the installed tree, as the package's own page.
  while read -r _ manual; do
    pagina=$(man -M "$raiz/usr/share/man" -w "$manual" 2>&1)
    [ "$(dono "$pagina")" = "$pacote" ] || falhar "man $manual de $pacote abre ${pagina:-nada}"
    secao=$(basename "$pagina" .gz)
    secao=${secao##*.}
    texto=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -M "$raiz/usr/share/man" "$manual" 2>&1)
    cabecalho=$(head -n 1 <<<"$texto")
    [[ "$cabecalho" == "${manual^^}($secao)"* ]] ||
      falhar "man $manual não abriu a página $manual($secao): $cabecalho"
    grep -q "$manual" <<<"$(tail -n +2 <<<"$texto")" || falhar "a página $manual($secao) está vazia"
  done < <(grep '^manual ' "$lista")
done

[ "$falhas" -eq 0 ]
