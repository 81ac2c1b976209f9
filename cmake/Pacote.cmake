# The Debian package: "cpack -G DEB" in an optimised build folder (build/normal) makes
# <name>_<version>_<arch>.deb there. Its dependencies are those dpkg-shlibdeps finds in the
# programs plus what they load at run time without linking it.

# Debian already has a "sudoku" package (a terminal game), so ours carries the author's name.
set(CPACK_PACKAGE_NAME sudoku-cosme-taborda)
set(CPACK_PACKAGE_VENDOR "Cosme Taborda")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Cosme Taborda <cosme.taborda@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cadernos de Sudoku em PDF para imprimir")
set(CPACK_PACKAGE_DESCRIPTION
    "Gera puzzles Sudoku (9 x 9, Hexa 16 x 16 e Samurai) em quatro níveis e no\n"
    "nível Extremo, cada um com uma única solução a que se chega só por dedução,\n"
    "e escreve cadernos PDF (A4, A5, Carta ou 6 x 9 pol.) com capa, regras,\n"
    "puzzles, soluções e, a pedido, pistas. Inclui a janela sudoku-cadernos e a\n"
    "linha de comandos sudoku-lote, que também classifica e explica passo a passo\n"
    "puzzles dados e faz cadernos com eles. Fala português e inglês. Não é o\n"
    "jogo sudoku do Debian e pode ser instalado ao lado dele.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, never linked: the booklet's fonts (Liberation Sans for Arial, DejaVu as
# fontconfig's fallback) and Qt's SVG image plugin for the window's style sheet. Qt's X11
# platform plugin comes with libqt6gui6, which dpkg-shlibdeps finds, and also serves Wayland
# desktops through XWayland; the native Wayland plugin is only suggested (it brings Qt Quick).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

# The copyright file and the changelog Debian asks for in /usr/share/doc/<package>.
set(pacote_doc ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
configure_file(${CMAKE_CURRENT_LIST_DIR}/deb/changelog.in ${CMAKE_BINARY_DIR}/deb/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/deb/changelog.gz
  COMMAND gzip -9nkf changelog
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/deb
  DEPENDS ${CMAKE_BINARY_DIR}/deb/changelog VERBATIM)
add_custom_target(changelog_deb ALL DEPENDS ${CMAKE_BINARY_DIR}/deb/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/deb/copyright ${CMAKE_BINARY_DIR}/deb/changelog.gz
        DESTINATION ${pacote_doc})

set(CPACK_GENERATOR DEB)
include(CPack)
