#pragma once

#include <QStringList>
#include <QTextStream>

// leitor-ean-cli planilha ENTRADA... -o ARQUIVO.xlsx: one workbook with the invoices, all
// their items, the summaries and the checks' findings; prints the path written.
int comandoPlanilha(const QStringList& args, QTextStream& out, QTextStream& err);
