# Installs the window program's component into a fresh prefix and checks that the desktop entry
# finds what it names: the program on the PATH folder and the icon in the hicolor theme; that
# the metainfo names the entry; and that desktop-file-validate and appstreamcli accept both
# (each check runs where its tool is installed).
# Variables: PASTA_CONSTRUCAO, PREFIXO, BINDIR, DATADIR, DESKTOP_FILE_VALIDATE, APPSTREAMCLI.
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

file(GLOB metainfos "${PREFIXO}/${DATADIR}/metainfo/*.metainfo.xml")
list(LENGTH metainfos quantos)
if(NOT quantos EQUAL 1)
  message(FATAL_ERROR "esperava um ficheiro metainfo em ${DATADIR}/metainfo: ${metainfos}")
endif()
file(READ "${metainfos}" metainfo)
get_filename_component(nome_metainfo "${metainfos}" NAME)
string(REGEX MATCH "<id>([^<]+)</id>" _ "${metainfo}")
if(NOT nome_metainfo STREQUAL "${CMAKE_MATCH_1}.metainfo.xml")
  message(FATAL_ERROR "${nome_metainfo} não tem o nome do seu id (${CMAKE_MATCH_1})")
endif()
if(NOT metainfo MATCHES "<launchable type=\"desktop-id\">sudoku.desktop</launchable>")
  message(FATAL_ERROR "o metainfo não aponta para a entrada sudoku.desktop")
endif()

# A validator that rejects a file fails the test with its report.
function(validar ferramenta)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE estado OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
  if(NOT estado EQUAL 0)
    message(FATAL_ERROR "${ferramenta} recusou (${estado}):\n${saida}\n${erros}")
  endif()
endfunction()
if(DESKTOP_FILE_VALIDATE)
  validar(desktop-file-validate "${DESKTOP_FILE_VALIDATE}" "${entrada}")
else()
  message(STATUS "desktop-file-validate não está instalado: entrada não validada")
endif()
if(APPSTREAMCLI)
  validar(appstreamcli "${APPSTREAMCLI}" validate --no-net "${metainfos}")
else()
  message(STATUS "appstreamcli não está instalado: metainfo não validado")
endif()
file(REMOVE_RECURSE "${PREFIXO}")
