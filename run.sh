#!/usr/bin/env bash
# Sets everything up and opens an invoice: ./run.sh [FILE.xml]
# With no file it opens the bundled example. Without a display it prints the invoice instead.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh" "$here/build"
file=${1:-"$here/examples/exemplo-nfe.xml"}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$here/build/bin/leitor-ean" "$file"
fi
echo "Sem tela disponível: mostrando a nota pelo terminal."
exec "$here/build/bin/leitor-ean-cli" itens "$file"
