# Bash completion for sudoku-lote: its options, the values of --tipo, --nivel, --papel,
# --por-pagina and --idioma (for --tipo and --nivel their names; the other codes the program
# accepts when no name begins with what was typed), and file names where an option takes a file.

_sudoku_lote() {
  local atual=${COMP_WORDS[COMP_CWORD]} anterior=""
  if ((COMP_CWORD > 0)); then anterior=${COMP_WORDS[COMP_CWORD - 1]}; fi
  # Bash splits words at "=": "--tipo=" arrives as "--tipo" "=", "--tipo=h" as "--tipo" "=" "h".
  if [[ $atual == "=" ]]; then
    atual=""
  elif [[ $anterior == "=" ]] && ((COMP_CWORD > 1)); then
    anterior=${COMP_WORDS[COMP_CWORD - 2]}
  fi

  COMPREPLY=()
  case $anterior in
    -t | --tipo)
      mapfile -t COMPREPLY < <(compgen -W "normal hexa samurai" -- "$atual")
      ((${#COMPREPLY[@]})) || mapfile -t COMPREPLY < <(compgen -W "9x9 16x16" -- "$atual")
      return
      ;;
    -n | --nivel)
      mapfile -t COMPREPLY < <(compgen -W "facil medio dificil muito-dificil progressivo" -- "$atual")
      ((${#COMPREPLY[@]})) || mapfile -t COMPREPLY < <(compgen -W "1 2 3 4 F M D MD P" -- "$atual")
      return
      ;;
    --papel)
      mapfile -t COMPREPLY < <(compgen -W "a4 a5 carta 6x9" -- "$atual")
      return
      ;;
    --por-pagina)
      mapfile -t COMPREPLY < <(compgen -W "1 2 4 6" -- "$atual")
      return
      ;;
    --idioma)
      mapfile -t COMPREPLY < <(compgen -W "pt en" -- "$atual")
      return
      ;;
    -o | --saida)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -W "-" -- "$atual"; compgen -d -- "$atual"
        compgen -f -X '!*.[pP][dD][fF]' -- "$atual")
      return
      ;;
    --texto | --classificar | --explicar | --de-texto)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$atual")
      return
      ;;
    -q | --quantidade | -s | --semente | --titulo | --tarefas | --inicio | --total)
      return  # a value of the user's own
      ;;
  esac
  if [[ $atual == -* ]]; then
    local opcoes="--tipo --nivel --quantidade --titulo --semente --saida --substituir --texto
      --inicio --total --tarefas --classificar --explicar --de-texto --papel --por-pagina --pistas --silencioso
      --idioma --ajuda --help --versao --version"
    mapfile -t COMPREPLY < <(compgen -W "$opcoes" -- "$atual")
  fi
}

complete -F _sudoku_lote sudoku-lote
