#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Idempotent: prints nothing and touches nothing when all packages are present.
set -euo pipefail

PACOTES=(
  # build
  g++ cmake ninja-build pkg-config
  # tests and benchmarks; clang with libFuzzer's runtime for the fuzz targets
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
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
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Faltam pacotes (${missing[*]}); execute este script como root." >&2
  exit 1
fi
echo "A instalar: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq >/dev/null
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
