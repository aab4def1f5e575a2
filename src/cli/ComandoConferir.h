#pragma once

#include <QStringList>
#include <QTextStream>

// leitor-ean-cli conferir [--cadeia ARQUIVO.pem] ENTRADA...: the findings of the invoice checks
// as CSV ("Arquivo;Chave;Item;Campo;Esperado;Encontrado;Mensagem"); with --cadeia, the signers'
// certificates are checked against the authorities of the PEM file. Exits 1 when anything was
// found or failed, 0 when every invoice is clean, 2 when the arguments or the PEM file cannot serve.
int comandoConferir(const QStringList& args, QTextStream& out, QTextStream& err);
