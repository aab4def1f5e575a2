#!/usr/bin/env bash
# Writes the command-line tool's outputs for every real sample into tests/golden/ (or DIR):
#   scripts/atualizar-esperados.sh [DIR]
# Run it after a change that deliberately changes an output, then read `git diff tests/golden`
# to be sure only what you meant changed. The test cli_saidas_amostras compares against these.
#
# For each sample NAME.xml (../shared/samples/*.xml and examples/exemplo-nfe.xml):
#   NAME.json        leitor-ean-cli json NAME.xml
#   NAME.itens.csv   leitor-ean-cli itens NAME.xml
#   NAME.resumo.csv  leitor-ean-cli resumo NAME.xml
#   NAME.danfe.txt   pdftotext -layout of each PDF written by leitor-ean-cli danfe, in the order
#                    the tool lists them, each after a "=== FILE.pdf" line
# (LEITOR_LOCALIDADE: see below.) A command that fails, or writes to standard error, adds its exit status and standard error at
# the end of its file. The tool is taken from LEITOR_BIN_DIR (default: build/bin).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
destino=$(realpath -m "${1:-$raiz/tests/golden}")
bin=$(realpath -m "${LEITOR_BIN_DIR:-$raiz/build/bin}")
cli="$bin/leitor-ean-cli"
[ -x "$cli" ] || { echo "leitor-ean-cli não encontrado em $bin" >&2; exit 1; }
command -v pdftotext >/dev/null || { echo "pdftotext não encontrado (poppler-utils)" >&2; exit 1; }

mkdir -p "$destino"
rm -f "$destino"/*.json "$destino"/*.csv "$destino"/*.txt
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT

# Fixed surroundings: paths in the outputs are relative to the project folder, and nothing
# depends on the machine's locale, time zone or session (Qt warns on standard error when it has
# no runtime folder). LEITOR_LOCALIDADE runs the tool under another locale (the outputs must not
# change with it); the PDF's text is always extracted under the same one.
# Under the sanitizers (the test command's build) the tool's own leak check stays off: its code is
# checked for leaks by the test programs, and the report of the GUI libraries' allocations at exit
# would make the symbolizer write on the standard error recorded here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export LC_ALL=${LEITOR_LOCALIDADE:-C.UTF-8} TZ=UTC QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$trabalho/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export cli destino trabalho

# Runs one command; stdout goes to $1, then the exit status and stderr when it failed or spoke.
registrar() {
  local saida=$1; shift
  local status=0
  "$@" >"$saida" 2>"$saida.err" || status=$?
  if [ "$status" -ne 0 ] || [ -s "$saida.err" ]; then
    {
      printf -- '--- status de saída %d; saída de erro:\n' "$status"
      sed "s|$trabalho|TMP|g" "$saida.err"
    } >>"$saida"
  fi
  rm -f "$saida.err"
}

gerar() {
  local amostra=$1 nome pasta
  nome=$(basename "$amostra" .xml)
  registrar "$destino/$nome.json" "$cli" json "$amostra"
  registrar "$destino/$nome.itens.csv" "$cli" itens "$amostra"
  registrar "$destino/$nome.resumo.csv" "$cli" resumo "$amostra"
  pasta="$trabalho/$nome"
  mkdir -p "$pasta"
  registrar "$pasta/lista" "$cli" danfe "$amostra" -o "$pasta"
  {
    while IFS= read -r pdf; do
      if [ -f "$pdf" ]; then
        printf '=== %s\n' "$(basename "$pdf")"
        LC_ALL=C.UTF-8 pdftotext -layout "$pdf" -
      else
        printf '%s\n' "$pdf" | sed "s|$trabalho|TMP|g"
      fi
    done <"$pasta/lista"
  } >"$destino/$nome.danfe.txt"
}
export -f registrar gerar

cd "$raiz"
{
  # Without the shared samples beside the project, only the bundled example.
  for f in ../shared/samples/*.xml; do [ -f "$f" ] && printf '%s\n' "$f"; done
  printf '%s\n' examples/exemplo-nfe.xml
} | xargs -P "$(nproc)" -I{} bash -c 'gerar "$1"' _ {}
