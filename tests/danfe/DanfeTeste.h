#pragma once

// What the DANFE tests share: a painting-capable application, a small authorized invoice built
// in code, and reading a PDF back through poppler's tools.

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

#include <vector>

#include "nfe/NFe.h"
#include "support/Programas.h"
#include "util/DateTime.h"

namespace danfeteste {

inline const QString chaveExemplo = QStringLiteral("35170512345678000195550010000012341000012345");

inline void preencherNota(TNFe& nfe)
{
    nfe.infNFe.ID = QStringLiteral("NFe") + chaveExemplo;
    nfe.infNFe.SetVersao(4.00);
    nfe.Ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
    nfe.Ide.nNF = 1234;
    nfe.Ide.serie = 1;
    nfe.Ide.tpNF = tnSaida;
    nfe.Ide.tpEmis = teNormal;
    nfe.Ide.tpAmb = taProducao;
    nfe.Ide.dEmi = util::EncodeDate(2017, 5, 7) + util::EncodeTime(10, 20, 30, 0);
    nfe.Emit.CNPJCPF = QStringLiteral("12345678000195");
    nfe.Emit.xNome = QStringLiteral("EMPRESA EMITENTE LTDA");
    nfe.Emit.IE = QStringLiteral("123456789012");
    nfe.Emit.EnderEmit.xLgr = QStringLiteral("RUA DAS FLORES");
    nfe.Emit.EnderEmit.nro = QStringLiteral("100");
    nfe.Emit.EnderEmit.xBairro = QStringLiteral("CENTRO");
    nfe.Emit.EnderEmit.xMun = QStringLiteral("SAO PAULO");
    nfe.Emit.EnderEmit.UF = QStringLiteral("SP");
    nfe.Emit.EnderEmit.CEP = 1310100;
    nfe.Emit.EnderEmit.fone = QStringLiteral("1134567890");
    nfe.Dest.CNPJCPF = QStringLiteral("12345678901");
    nfe.Dest.xNome = QStringLiteral("CLIENTE DESTINATARIO");
    nfe.Total.ICMSTot.vNF = Currency::fromDouble(1234.56);
    nfe.procNFe.cStat = 100;
    nfe.procNFe.nProt = QStringLiteral("135170000000001");
    nfe.procNFe.dhRecbto = util::EncodeDate(2017, 5, 7) + util::EncodeTime(10, 25, 0, 0);
}

// The program's standard output, empty when it cannot run or fails.
inline QString executar(const QString& programa, const QStringList& argumentos)
{
    return testsupport::executarPrograma(programa, argumentos).value_or(QString());
}

using testsupport::temPrograma;

inline QString textoPDF(const QString& pdf) { return executar(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}); }

using testsupport::problemasQpdf;

// Every barcode zbarimg finds on the first page of `pdf` rendered at 200 dpi, as
// "CODE-128:<text>" lines; the page image is written into `pasta`.
inline QString barrasDaPagina(const QString& pdf, const QString& pasta, int dpi = 200)
{
    const QString base = pasta + QStringLiteral("/pagina");
    executar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), pdf, base});
    return executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), base + QStringLiteral(".png")});
}

// A word of the PDF with its box in design pixels (96 per inch) from the page's top-left.
struct Palavra {
    QString texto;
    double x0, y0, x1, y1;
    int pagina;
};

inline std::vector<Palavra> palavrasPDF(const QString& pdf)
{
    const QString html = executar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<Palavra> palavras;
    int pagina = 0;
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    auto it = re.globalMatch(html);
    const double k = 96.0 / 72.0;
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        palavras.push_back({m.captured(5).replace(QLatin1String("&amp;"), QLatin1String("&")),
                            m.captured(1).toDouble() * k, m.captured(2).toDouble() * k,
                            m.captured(3).toDouble() * k, m.captured(4).toDouble() * k, pagina});
    }
    return palavras;
}

inline const Palavra* acharPalavra(const std::vector<Palavra>& ps, const QString& texto, int pagina = 1)
{
    for (const Palavra& p : ps)
        if (p.texto == texto && p.pagina == pagina)
            return &p;
    return nullptr;
}

} // namespace danfeteste
