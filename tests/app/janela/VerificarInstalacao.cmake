# Installs the window program's component into a fresh prefix and checks that the desktop entry
# finds what it names: the program on the PATH folder and the icon in the hicolor theme.
# Variables: PASTA_CONSTRUCAO, PREFIXO, BINDIR, DATADIR.
file(REMOVE_RECURSE "${PREFIXO}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${PASTA_CONSTRUCAO}" --prefix "${PREFIXO}" --component janela
  RESULT_VARIABLE estado OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "cmake --install falhou (${estado}):\n${saida}\n${erros}")
endif()

set(entrada "${PREFIXO}/${DATADIR}/applications/sudoku.desktop")
if(NOT EXISTS "${entrada}")
  message(FATAL_ERROR "falta a entrada ${entrada}")
endif()
file(STRINGS "${entrada}" linhas)
set(exec "")
set(icone "")
foreach(linha IN LISTS linhas)
  if(linha MATCHES "^Exec=([^ ]+)")
    set(exec "${CMAKE_MATCH_1}")
  elseif(linha MATCHES "^Icon=(.+)$")
    set(icone "${CMAKE_MATCH_1}")
  endif()
endforeach()
file(READ "${entrada}" texto)
if(NOT texto MATCHES "^\\[Desktop Entry\\]\n" OR NOT texto MATCHES "\nType=Application\n")
  message(FATAL_ERROR "a entrada não é uma aplicação:\n${texto}")
endif()

set(programa "${PREFIXO}/${BINDIR}/${exec}")
if(exec STREQUAL "" OR NOT EXISTS "${programa}" OR IS_DIRECTORY "${programa}")
  message(FATAL_ERROR "Exec=${exec}: o programa não foi instalado em ${PREFIXO}/${BINDIR}")
endif()
execute_process(COMMAND test -x "${programa}" RESULT_VARIABLE executavel)
if(NOT executavel EQUAL 0)
  message(FATAL_ERROR "${programa} não é executável")
endif()

foreach(icone_instalado
    "icons/hicolor/scalable/apps/${icone}.svg"
    "icons/hicolor/16x16/apps/${icone}.png"
    "icons/hicolor/48x48/apps/${icone}.png"
    "icons/hicolor/256x256/apps/${icone}.png")
  if(icone STREQUAL "" OR NOT EXISTS "${PREFIXO}/${DATADIR}/${icone_instalado}")
    message(FATAL_ERROR "Icon=${icone}: falta ${DATADIR}/${icone_instalado}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIXO}")
