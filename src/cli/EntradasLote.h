#pragma once

#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>

#include "lote/CargaLote.h"

// Loads the files, folders and ZIP archives a command was given as one batch: a progress bar
// on standard error while it is a terminal, then every skipped file, failure, repeated key and
// event without effect or without its invoice reported there once, with its path.
// With `assinaturas`, each invoice's signature is checked (and, with `cadeia`, its signer's
// certificate against that chain); the commands that never show it leave it off.
// With `registrar`, each document is kept as the record it makes of it (OpcoesCarga::registrar).
lote::Lote carregarParaComando(const QStringList& entradas, QTextStream& err, bool assinaturas = false,
                               std::shared_ptr<const lote::CadeiaConfianca> cadeia = {},
                               std::function<QByteArray(lote::NotaLote&)> registrar = {});

// Takes "--cadeia ARQUIVO.pem" out of a command's arguments and reads the certificates it names
// into `cadeia`; false, with the reason on standard error, when the file cannot serve.
bool opcaoCadeia(QStringList& args, std::shared_ptr<const lote::CadeiaConfianca>& cadeia, QTextStream& err);

// The exit status of a command over a batch: 1 when something failed or no invoice was read
// (saying so when nothing failed), else 0.
int statusDoLote(const lote::Lote& lote, QTextStream& err);

// For the commands that sum: one warning line per document the month leaves out of the sums
// (cancelled, denied, test environment), with its standing.
void avisarForaDasSomas(const lote::Lote& lote, QTextStream& err);
