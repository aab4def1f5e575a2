#pragma once

#include <QStringList>
#include <QTextStream>

#include "lote/CargaLote.h"

// leitor-ean-cli cabecalho ENTRADA...: number, series, issue date, issuer, recipient and access
// key of every invoice read, one "Rótulo: valor" line each, a blank line between invoices.
int comandoCabecalho(const QStringList& args, QTextStream& out, QTextStream& err);

// The header lines of a document already read; its key is the one every other output gives it
// (NotaLote::chave).
void escreverCabecalho(const lote::NotaLote& nota, QTextStream& out);
