#pragma once

#include <QString>

#include <vector>

#include "lote/Conferencia.h"
#include "util/Currency.h"

namespace lote {

void conferirAssinatura(const NotaLote& nota, std::vector<Achado>& achados);
void conferirGtin(const NotaLote& nota, std::vector<Achado>& achados);
void conferirChave(const NotaLote& nota, std::vector<Achado>& achados);
void conferirTotais(const NotaLote& nota, std::vector<Achado>& achados);
void conferirPagamentos(const NotaLote& nota, std::vector<Achado>& achados);
void conferirSituacao(const NotaLote& nota, std::vector<Achado>& achados);
void conferirItens(const NotaLote& nota, std::vector<Achado>& achados);

// An empty text, or why the GTIN is not valid ("SEM GTIN" and empty are valid). `correto`
// receives the GTIN with the right check digit when only the digit is wrong.
QString problemaDoGtin(const QString& gtin, QString* correto = nullptr);

// Money as the other CSVs show it ("R$ 1.234,50").
QString textoValor(Currency valor);

// A finding about the invoice as a whole.
Achado achadoDaNota(const NotaLote& nota, const QString& campo, const QString& esperado, const QString& encontrado,
                    const QString& mensagem);
// The same, where the expected and found values are amounts (written as textoValor does).
Achado achadoDaNota(const NotaLote& nota, const QString& campo, Currency esperado, Currency encontrado,
                    const QString& mensagem);

} // namespace lote
