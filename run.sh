#!/usr/bin/env bash
# Sets everything up and opens invoices: ./run.sh [FILE.xml|FOLDER|FILE.zip ...]
# With nothing given it opens the bundled example. Without a display it prints the invoice instead.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh" "$here/build"
[ $# -gt 0 ] || set -- "$here/examples/exemplo-nfe.xml"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$here/build/bin/leitor-ean" "$@"
fi
echo "Sem tela disponível: mostrando a nota pelo terminal."
exec "$here/build/bin/leitor-ean-cli" itens "$@"
