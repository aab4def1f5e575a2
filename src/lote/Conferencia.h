#pragma once

#include <QString>
#include <QTextStream>

#include <vector>

#include "lote/CargaLote.h"

namespace lote {

// One thing an invoice check found wrong in an invoice.
struct Achado {
    QString arquivo;
    QString chave;
    int item = 0;           // the item's number, 0 for the invoice as a whole
    QString campo;          // the field, as the layout names it ("cEAN", "vProd", "Id"...)
    QString esperado;
    QString encontrado;
    QString mensagem;
    QString regra;          // the name of the check that found it
    bool valores = false;   // esperado and encontrado are amounts the program wrote, not the invoice's texts
};

// A named check: appends what it finds in one invoice.
struct RegraConferencia {
    const char* nome;
    const char* titulo;     // as the window shows it: "GTIN", "Chave de acesso"...
    void (*conferir)(const NotaLote& nota, std::vector<Achado>& achados);
};

// Every check of one invoice, in the order their findings are listed: standing, signature, GTIN,
// access key, totals, the items' arithmetic, payments.
const std::vector<RegraConferencia>& regrasDeConferencia();

std::vector<Achado> conferirNota(const NotaLote& nota);
// Adds the findings of the invoice's signature, checked after the others, where conferirNota
// lists them: after those of the checks run before it (regrasAntesDaAssinatura, their names).
void acrescentarAssinatura(const NotaLote& nota, std::vector<Achado>& achados);
const QStringList& regrasAntesDaAssinatura();
// Every invoice's checks, then the batch's own.
std::vector<Achado> conferirLote(const Lote& lote);
// What only the batch shows: a key whose copies differ ("repetida"), an event whose invoice is
// not in the batch ("evento").
std::vector<Achado> conferirDoLote(const Lote& lote);

// The signature as the list of invoices shows it: "válida", "válida, com ressalvas" (sound, but
// its protocol, certificate or chain gave findings), "inválida", "ausente", "não verificável";
// empty when the load did not check it.
QString textoDaAssinatura(const NotaLote& nota);

// The name a check goes by in the window ("GTIN", "Chave de acesso", "Chave repetida"...).
QString nomeDaRegra(const QString& regra);

// The column titles and one finding's texts, as the CSV and the workbook show them.
QStringList titulosConferencia();
QStringList textosDoAchado(const Achado& a);

// "Arquivo;Chave;Item;Campo;Esperado;Encontrado;Mensagem", then one line per finding; the
// invoice's texts guarded as every CSV guards them, the amounts as they are.
void escreverConferenciaCsv(const std::vector<Achado>& achados, QTextStream& out);
// The same in parts, for findings written as they come: the title row, then findings.
void escreverTitulosConferenciaCsv(QTextStream& out);
void escreverAchadosCsv(const std::vector<Achado>& achados, QTextStream& out);

} // namespace lote
