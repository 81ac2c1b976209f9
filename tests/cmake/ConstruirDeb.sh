#!/usr/bin/env bash
# Makes the Debian package of an optimised build folder with cpack, in a folder of its own, and
# prints the .deb's path. On failure cpack's output goes to standard error.
# Usage: ConstruirDeb.sh BUILD_FOLDER OUTPUT_FOLDER
set -uo pipefail
construcao=$1
saida=$2
mkdir -p "$saida"
if ! cpack -G DEB --config "$construcao/CPackConfig.cmake" -B "$saida" >"$saida/cpack.txt" 2>&1; then
  cat "$saida/cpack.txt" >&2
  exit 1
fi
pacotes=("$saida"/*.deb)
if [ ${#pacotes[@]} -ne 1 ] || [ ! -f "${pacotes[0]}" ]; then
  echo "FALHOU: esperava um .deb em $saida" >&2
  exit 1
fi
echo "${pacotes[0]}"
