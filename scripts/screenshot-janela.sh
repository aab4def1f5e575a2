#!/usr/bin/env bash
# Runs the window under a virtual X display with an invoice and saves a picture of it.
#   scripts/screenshot-janela.sh [FILE.xml] [OUT.png] [BUILD_DIR] [SCREEN, e.g. 1024x768]
# FILE may be a folder or an archive (a batch); ESPERA=seconds to wait before the picture (3).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
file=${1:-"$here/examples/exemplo-nfe.xml"}
out=${2:-"$here/build/janela.png"}
build=${3:-"$here/build"}
screen=${4:-1366x768}
bin="$build/bin/leitor-ean"
[ -x "$bin" ] || cmake --build "$build" --target leitor-ean -j2
for tool in Xvfb xwd xwdtopnm pnmtopng; do
  command -v "$tool" >/dev/null || { echo "falta o programa $tool (pacotes xvfb, x11-apps, netpbm)" >&2; exit 1; }
done

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb "$bin" "$file" &
app_pid=$!
sleep "${ESPERA:-3}"
DISPLAY=$display xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out"
echo "$out"
