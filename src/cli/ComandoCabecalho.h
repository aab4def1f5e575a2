#pragma once

#include <QStringList>
#include <QTextStream>

class TNFe;

// leitor-ean-cli cabecalho ARQUIVO: number, series, issue date, issuer, recipient and access key
// of the file's first document, one "Rótulo: valor" line each. args holds the file name alone.
int comandoCabecalho(const QStringList& args, QTextStream& out, QTextStream& err);

// The header lines of a document already read.
void escreverCabecalho(const TNFe& nfe, QTextStream& out);
