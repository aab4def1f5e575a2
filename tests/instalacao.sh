#!/usr/bin/env bash
# The desktop install: the desktop entry validates; `cmake --install` puts both programs, the
# entry, the icon and the NF-e file type in place; the .deb CPack makes holds the same and
# depends on the libraries the programs link.
#   tests/instalacao.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

arquivos=(usr/bin/leitor-ean usr/bin/leitor-ean-cli usr/share/applications/leitor-ean.desktop
          usr/share/icons/hicolor/scalable/apps/leitor-ean.svg usr/share/mime/packages/leitor-ean.xml)

desktop-file-validate "$src/desktop/leitor-ean.desktop"

DESTDIR="$tmp/raiz" cmake --install "$build" --prefix /usr >/dev/null
for f in "${arquivos[@]}"; do
  [ -e "$tmp/raiz/$f" ] || { echo "cmake --install não instalou $f" >&2; exit 1; }
done
[ -x "$tmp/raiz/usr/bin/leitor-ean" ] && [ -x "$tmp/raiz/usr/bin/leitor-ean-cli" ]
"$tmp/raiz/usr/bin/leitor-ean-cli" --help >/dev/null
# The MIME database takes the NF-e type.
update-mime-database "$tmp/raiz/usr/share/mime"
[ -f "$tmp/raiz/usr/share/mime/application/x-nfe+xml.xml" ] || { echo "tipo NF-e ausente" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp/deb" >/dev/null
deb=$(ls "$tmp"/deb/*.deb)
conteudo=$(dpkg-deb -c "$deb")
for f in "${arquivos[@]}"; do
  grep -q "\./$f\$" <<<"$conteudo" || { echo "o .deb não tem $f" >&2; exit 1; }
done
dependencias=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 qt6-qpa-plugins fonts-liberation libarchive13 libxlsxwriter libxmlsec1-openssl; do
  grep -q "$lib" <<<"$dependencias" || { echo "o .deb não depende de $lib: $dependencias" >&2; exit 1; }
done
echo "ok: $(basename "$deb")"
