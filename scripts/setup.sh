#!/usr/bin/env bash
# Installs what the project needs on Debian (when missing) and builds it.
#   scripts/setup.sh [BUILD_DIR] [extra cmake options...]
#   scripts/setup.sh --somente-pacotes          (installs, builds nothing)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
shift || true

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          fonts-liberation poppler-utils zbar-tools xvfb xauth libpugixml-dev ccache
          qt6-translations-l10n x11-apps netpbm libarchive-dev libxlsxwriter-dev libharfbuzz-dev libqrencode-dev libxmlsec1-dev libssl-dev python3-openpyxl qpdf
          desktop-file-utils dpkg-dev shared-mime-info clang-14 libclang-rt-14-dev locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Instalando pacotes: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests write every file under a Brazilian locale too, and a German one (another decimal
# comma), as users run the program: a number written through the C library under such a locale
# would take a comma. localedef adds one locale without regenerating the others.
for localidade in pt_BR de_DE; do
  if ! locale -a 2>/dev/null | grep -qix "$localidade.utf-\?8"; then
    echo "Gerando a localidade $localidade.UTF-8"
    "${sudo_cmd[@]}" localedef -i "$localidade" -f UTF-8 "$localidade.UTF-8"
  fi
done

[ "$build" = "--somente-pacotes" ] && exit 0

# ccache makes rebuilds of unchanged sources (another build folder, a second checkout) near free.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Objects built on a precompiled header are cached only with these allowances.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S "$here" -B "$build" -G Ninja "${launcher[@]}" "$@" >/dev/null

cmake --build "$build" --parallel "$(nproc)"
