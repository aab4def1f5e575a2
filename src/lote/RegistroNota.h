#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "dados/GerarDados.h"
#include "lote/Conferencia.h"
#include "util/Currency.h"

namespace lote {

// An invoice as the workbook's sheets show it, beside its file, signature and items.
struct NotaNaPlanilha {
    QString chave;
    int nNF = 0, serie = 0;
    double dEmi = 0;                // TDateTime
    QString emitenteDocumento, emitente, destinatario;
    Currency vProd, vICMS, vST, vIPI, vNF;
    QString modelo, situacao, assinatura, xCorrecao;
};

// What a command keeps of one document of a batch once its model is let go: only the parts it
// prints, made while the model was at hand.
struct RegistroNota {
    QStringList textosDaNota;       // the invoice's columns in front of each item row
    std::vector<ItemGrade> itens;
    std::vector<Achado> achados;
    QString cabecalho;
    std::optional<NotaNaPlanilha> planilha;
};

// The record as bytes for the batch's temporary file, and back.
QByteArray gravarRegistro(const RegistroNota& registro);
RegistroNota lerRegistro(const QByteArray& bytes);
// Only the findings of a record, its rows passed over.
std::vector<Achado> achadosDoRegistro(const QByteArray& bytes);
// The record a batch loaded with OpcoesCarga::registrar kept of one of its documents, with its
// signature when it was checked after the record was made.
RegistroNota registroDe(const Lote& lote, const NotaLote& nota);
// The same, its findings only.
std::vector<Achado> achadosDe(const Lote& lote, const NotaLote& nota);
// The same up to its item rows (its texts and items): the findings, header and workbook line,
// which a month of findings makes long, are not read.
RegistroNota itensDoRegistroDe(const Lote& lote, const NotaLote& nota);

} // namespace lote
