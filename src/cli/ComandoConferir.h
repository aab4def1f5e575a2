#pragma once

#include <QStringList>
#include <QTextStream>

// leitor-ean-cli conferir ENTRADA...: the findings of the invoice checks as CSV
// ("Arquivo;Chave;Item;Campo;Esperado;Encontrado;Mensagem"). Exits 1 when anything was found or
// failed, 0 when every invoice is clean.
int comandoConferir(const QStringList& args, QTextStream& out, QTextStream& err);
