/*
 * Validates both GTIN fields of each invoice item. conferirGtin walks the items, and conferirCampo
 * turns a reason given by problemaDoGtin into a finding that carries the corrected code when one
 * is known.
 */
#include "lote/Regras.h"

#include "nfe/NFe.h"

namespace lote {

namespace {

// GS1 check digit of the digits before it: weights 3 and 1 alternating from the right.
int digitoGs1(QStringView corpo)
{
    int soma = 0;
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        const int d = corpo[corpo.size() - 1 - i].unicode() - '0';
        soma += (i % 2 == 0) ? 3 * d : d;
    }
    // The body 1234567 sums to 60, and 10 - 0 gives 10, which the outer remainder turns into digit
    // 0.
    return (10 - soma % 10) % 10;
}

void conferirCampo(const NotaLote& nota, int item, const char* campo, const QString& gtin, std::vector<Achado>& achados)
{
    QString correto;
    const QString problema = problemaDoGtin(gtin, &correto);
    if (problema.isEmpty())
        return;
    achados.push_back({nota.arquivo, nota.chave(), item, QString::fromLatin1(campo),
                       correto.isEmpty() ? QStringLiteral("8, 12, 13 ou 14 dígitos, ou SEM GTIN") : correto, gtin, problema, {}, false});
}

} // namespace

QString problemaDoGtin(const QString& gtin, QString* correto)
{
    if (gtin.isEmpty() || gtin == QLatin1String("SEM GTIN"))
        return {};
    // Must come before the check digit is computed, since digitoGs1 subtracts '0' from each
    // character without testing it.
    for (const QChar c : gtin)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("GTIN com caracteres que não são dígitos");
    const qsizetype n = gtin.size();
    if (n != 8 && n != 12 && n != 13 && n != 14)
        return QStringLiteral("GTIN com %1 dígitos").arg(n);
    const int digito = digitoGs1(QStringView(gtin).first(n - 1));
    if (gtin[n - 1].unicode() - '0' == digito)
        return {};
    // Reached only when length and characters are right: 12345678 yields 12345670. After the
    // earlier failures correto stays empty, and conferirCampo shows the accepted lengths instead.
    if (correto)
        *correto = gtin.left(n - 1) + QString::number(digito);
    return QStringLiteral("dígito verificador do GTIN inválido");
}

void conferirGtin(const NotaLote& nota, std::vector<Achado>& achados)
{
    for (const TDetCollectionItem& det : nota.nfe().Det) {
        conferirCampo(nota, det.Prod.nItem, "cEAN", det.Prod.cEAN, achados);
        conferirCampo(nota, det.Prod.nItem, "cEANTrib", det.Prod.cEANTrib, achados);
    }
}

} // namespace lote
