#!/usr/bin/env bash
# Every real sample must give exactly the stored outputs (json, itens, resumo and the DANFE's
# text) in tests/golden/. When a change is meant to change an output, rewrite them with
#   scripts/atualizar-esperados.sh
# and read `git diff tests/golden` before committing.
#   tests/cli/saidas-amostras.sh   (LEITOR_BIN_DIR: the folder holding leitor-ean-cli)
# With LEITOR_LOCALIDADE (pt_BR.UTF-8...), the tool runs under that locale and must still give
# the same bytes; a locale the machine lacks skips the test (status 77; scripts/setup.sh makes it).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
normalizar() { sed 's/\.utf-\?8$/.utf8/I'; }
if [ -n "${LEITOR_LOCALIDADE:-}" ] \
   && ! locale -a 2>/dev/null | normalizar | grep -qixF "$(printf '%s\n' "$LEITOR_LOCALIDADE" | normalizar)"; then
  echo "localidade $LEITOR_LOCALIDADE não instalada (scripts/setup.sh a gera)"
  exit 77
fi
novo=$(mktemp -d)
trap 'rm -rf "$novo"' EXIT
"$raiz/scripts/atualizar-esperados.sh" "$novo"
esperados="$raiz/tests/golden"
if [ ! -d "$raiz/../shared/samples" ]; then
  echo "amostras reais ausentes: só o exemplo do projeto é comparado"
  esperados=$(mktemp -d)
  trap 'rm -rf "$novo" "$esperados"' EXIT
  cp "$raiz"/tests/golden/exemplo-nfe.* "$esperados"/
fi
diferentes=$(diff -rq "$esperados" "$novo" 2>&1) && exit 0
echo "Saídas diferentes das esperadas (tests/golden):"
printf '%s\n' "$diferentes" | head -n 20
echo
diff -ru "$esperados" "$novo" | head -n 80
exit 1
