#pragma once

#include <QStringList>
#include <QTextStream>

// leitor-ean-cli resumo ENTRADA...: the sums by ICMS rate, then by CFOP, across every invoice
// read, as CSV.
int comandoResumo(const QStringList& args, QTextStream& out, QTextStream& err);
