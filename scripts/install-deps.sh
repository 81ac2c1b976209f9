#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test, and downloads the one
# the package test only unpacks. Idempotent: prints nothing and touches nothing when all is there.
set -euo pipefail

PACOTES=(
  # build
  g++ cmake ninja-build pkg-config
  # message catalogs: xgettext extracts the texts, msgfmt builds the catalogs
  gettext
  # tests and benchmarks; clang with libFuzzer's runtime for the fuzz targets
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
  # the README's GNU parallel recipe for parts of a text run, which a test runs
  parallel
  # PDF writer: compression, fonts, subsetting, page recordings
  zlib1g-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev liblz4-dev
  fonts-liberation2 fonts-dejavu-core
  # text of a line: composition (GLib, already needed by HarfBuzz) and right-to-left order
  libglib2.0-dev libfribidi-dev
  # window
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins libgl-dev
  # Qt's own texts (file dialog, context menus) in Portuguese
  qt6-translations-l10n
  # checking the desktop entry and the AppStream metainfo
  desktop-file-utils appstream
  # checking the PDF files that tests write
  qpdf poppler-utils
  # screenshots of the window
  xvfb xauth x11-apps netpbm
  # the Debian package (dpkg-shlibdeps) and the manual pages' rendering check
  dpkg-dev man-db
)

missing=()
for p in "${PACOTES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Faltam pacotes (${missing[*]}); execute este script como root." >&2
    exit 1
  fi
  echo "A instalar: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Debian's own "sudoku" game is downloaded, never installed: the package test puts it beside ours
# in a scratch root. It is kept in the build folder, where apt's cache cleaning can't reach it.
jogo=$(cd "$(dirname "$0")/.." && pwd)/build/pacotes-debian
if ! compgen -G "$jogo/sudoku_*.deb" >/dev/null; then
  echo "A descarregar o pacote sudoku do Debian para $jogo" >&2
  mkdir -p "$jogo"
  descarregar() { (cd "$jogo" && apt-get download -qq -o APT::Sandbox::User=root sudoku >/dev/null); }
  # A machine whose package lists were never read needs them first.
  if ! descarregar 2>/dev/null; then
    [ "$(id -u)" -eq 0 ] && apt-get update -qq >/dev/null
    descarregar
  fi
fi
