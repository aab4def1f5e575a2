#pragma once

#include <QStringList>
#include <QTextStream>

// leitor-ean-cli resumo ARQUIVO: the sums by ICMS rate, then by CFOP, as CSV.
int comandoResumo(const QStringList& args, QTextStream& out, QTextStream& err);
