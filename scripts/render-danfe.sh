#!/usr/bin/env bash
# Renders the DANFE of the sample invoices to PNG pages for a look by eye.
#   scripts/render-danfe.sh [OUTPUT_DIR] [SAMPLE.xml...]
# OUTPUT_DIR defaults to /tmp/leitor-danfe (outside the repository); the samples default to
# every XML file of ../shared/samples. Needs a build in build/ and pdftoppm (poppler-utils).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
saida=${1:-/tmp/leitor-danfe}
shift || true
cli="$here/build/bin/leitor-ean-cli"
[ -x "$cli" ] || { echo "build first: scripts/setup.sh build" >&2; exit 1; }
command -v pdftoppm >/dev/null || { echo "pdftoppm not found (poppler-utils)" >&2; exit 1; }

if [ $# -eq 0 ]; then
  set -- "$here"/../shared/samples/*.xml
fi
mkdir -p "$saida/pdf" "$saida/png"
falhas=0
for xml in "$@"; do
  nome=$(basename "$xml" .xml)
  if ! pdfs=$(QT_QPA_PLATFORM=offscreen "$cli" danfe "$xml" -o "$saida/pdf" 2>"$saida/$nome.err"); then
    echo "FALHOU: $nome ($(head -1 "$saida/$nome.err"))"
    falhas=$((falhas + 1))
    continue
  fi
  rm -f "$saida/$nome.err"
  n=0
  while IFS= read -r pdf; do
    [ -n "$pdf" ] || continue
    n=$((n + 1))
    pdftoppm -r 96 -png "$pdf" "$saida/png/$nome-$n"
  done <<< "$pdfs"
  echo "$nome: $n documento(s)"
done
echo "páginas em $saida/png"
[ $falhas -eq 0 ]
