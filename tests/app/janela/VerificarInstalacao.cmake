# Installs the window program's component into a fresh prefix and checks that the metainfo, the
# desktop entry and the icon are all named by the application's id (so that no other package's
# "sudoku" entry or icon can be taken for ours); that the entry finds what it names: the program
# on the PATH folder and the icon in the hicolor theme; and that desktop-file-validate and
# appstreamcli accept both (each check runs where its tool is installed).
# Variables: PASTA_CONSTRUCAO, PREFIXO, BINDIR, DATADIR, DESKTOP_FILE_VALIDATE, APPSTREAMCLI.
file(REMOVE_RECURSE "${PREFIXO}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${PASTA_CONSTRUCAO}" --prefix "${PREFIXO}" --component janela
  RESULT_VARIABLE estado OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "cmake --install falhou (${estado}):\n${saida}\n${erros}")
endif()

file(GLOB metainfos "${PREFIXO}/${DATADIR}/metainfo/*.metainfo.xml")
list(LENGTH metainfos quantos)
if(NOT quantos EQUAL 1)
  message(FATAL_ERROR "esperava um ficheiro metainfo em ${DATADIR}/metainfo: ${metainfos}")
endif()
file(READ "${metainfos}" metainfo)
get_filename_component(nome_metainfo "${metainfos}" NAME)
string(REGEX MATCH "<id>([^<]+)</id>" _ "${metainfo}")
set(id "${CMAKE_MATCH_1}")
if(NOT nome_metainfo STREQUAL "${id}.metainfo.xml")
  message(FATAL_ERROR "${nome_metainfo} não tem o nome do seu id (${id})")
endif()
if(NOT metainfo MATCHES "<launchable type=\"desktop-id\">${id}.desktop</launchable>")
  message(FATAL_ERROR "o metainfo não aponta para a entrada ${id}.desktop")
endif()

file(GLOB entradas RELATIVE "${PREFIXO}/${DATADIR}/applications"
     "${PREFIXO}/${DATADIR}/applications/*")
if(NOT entradas STREQUAL "${id}.desktop")
  message(FATAL_ERROR "esperava só a entrada ${id}.desktop em ${DATADIR}/applications: ${entradas}")
endif()
set(entrada "${PREFIXO}/${DATADIR}/applications/${id}.desktop")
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

if(NOT icone STREQUAL id)
  message(FATAL_ERROR "Icon=${icone}: o ícone não tem o nome do id ${id}")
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
