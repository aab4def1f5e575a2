#pragma once

#include <QStringList>
#include <QTextStream>

class TNFe;

// leitor-ean-cli cabecalho ENTRADA...: number, series, issue date, issuer, recipient and access
// key of every invoice read, one "Rótulo: valor" line each, a blank line between invoices.
int comandoCabecalho(const QStringList& args, QTextStream& out, QTextStream& err);

// The header lines of a document already read.
void escreverCabecalho(const TNFe& nfe, QTextStream& out);
