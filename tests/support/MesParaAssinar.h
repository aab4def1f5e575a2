#pragma once

// A month folder as a bookkeeper receives it, built from the samples: authorised invoices (one
// of them also as a bare copy without protocol, sorted before it), one inside a ZIP inside a ZIP,
// the authority's event files beside them (a cancellation, two cartas de correção out of order,
// an event for an invoice that is not there), an invoice cancelled by its own protocol, a denied
// one, a test-environment one, one whose item's CST is no number and a truncated download.

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include "support/LoteFixture.h"

namespace testsupport {

// The 44 characters of the key a sample's infNFe carries.
inline QString chaveDe(const QByteArray& xml)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Id=\"NFe([0-9A-Z]{44})\"")).match(QString::fromUtf8(xml));
    return m.captured(1);
}

// The authority's processed event file for the invoice `chave`.
inline QByteArray eventoProcessado(const QString& chave, const char* tpEvento, int nSeqEvento, int cStat,
                                   const QByteArray& detalhe)
{
    const QByteArray k = chave.toLatin1();
    const QByteArray seq = QByteArray::number(nSeqEvento);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
           "<evento versao=\"1.00\"><infEvento Id=\"ID" + QByteArray(tpEvento) + k + "0" + seq + "\">"
           "<cOrgao>35</cOrgao><tpAmb>1</tpAmb><CNPJ>03102452000172</CNPJ><chNFe>" + k + "</chNFe>"
           "<dhEvento>2018-08-20T10:00:00-03:00</dhEvento><tpEvento>" + QByteArray(tpEvento) + "</tpEvento>"
           "<nSeqEvento>" + seq + "</nSeqEvento><verEvento>1.00</verEvento>"
           "<detEvento versao=\"1.00\">" + detalhe + "</detEvento></infEvento></evento>"
           "<retEvento versao=\"1.00\"><infEvento><tpAmb>1</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao>"
           "<cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>"
           "<chNFe>" + k + "</chNFe><tpEvento>" + QByteArray(tpEvento) + "</tpEvento><nSeqEvento>" + seq + "</nSeqEvento>"
           "<dhRegEvento>2018-08-20T10:00:05-03:00</dhRegEvento><nProt>135180000000" + seq + "</nProt>"
           "</infEvento></retEvento></procEventoNFe>";
}

inline QByteArray cancelamento(const QString& chave)
{
    return eventoProcessado(chave, "110111", 1, 135,
                            "<descEvento>Cancelamento</descEvento><nProt>135180532184231</nProt>"
                            "<xJust>Erro na digitacao dos valores da nota</xJust>");
}

inline QByteArray cartaDeCorrecao(const QString& chave, int sequencia, const QByteArray& texto)
{
    return eventoProcessado(chave, "110110", sequencia, 135,
                            "<descEvento>Carta de Correcao</descEvento><xCorrecao>" + texto + "</xCorrecao>"
                            "<xCondUso>A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N</xCondUso>");
}

struct MesParaAssinar {
    // Invoices that count in the month's sums: NotaA and NotaC.
    static inline const char* const Autorizadas[] = {NotaA, NotaC};
    static inline const char* const Cancelada = "v400-proc-cancelada-cstat101-issqn-card.xml";
    static inline const char* const Denegada = "v400-proc-normal-21itens-icmsufdest-difal.xml";
    static inline const char* const Homologacao = "v400-proc-fcp-icmsufdest-obscont-homolog.xml";
    static inline const char* const Danificada = "v400-proc-normal-41itens-icms00-20-40-70.xml";
    static inline const char* const Truncada = "v400-proc-normal-16itens-icms10-st-ipitrib-ipint.xml";
    static inline const char* const ChaveAusente = "35180803102452000172550010000999991000000017";

    QTemporaryDir dir;
    QString chaveA, chaveB;
    QString raiz() const { return dir.path() + QStringLiteral("/mes"); }

    MesParaAssinar()
    {
        const QString r = raiz();
        const QByteArray a = readBytes(samplePath(QString::fromLatin1(NotaA)));
        const QByteArray b = readBytes(samplePath(QString::fromLatin1(NotaB)));
        chaveA = chaveDe(a);
        chaveB = chaveDe(b);
        gravarArquivo(r + QStringLiteral("/a/nota1.xml"), a);
        // The invoice alone, as the issuer sent it before authorisation.
        const qsizetype inicio = a.indexOf("<NFe "), fim = a.indexOf("</NFe>") + 6;
        gravarArquivo(r + QStringLiteral("/a/nota1-sem-protocolo.xml"),
                      "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + a.mid(inicio, fim - inicio));
        gravarArquivo(r + QStringLiteral("/b/nota2.xml"), b);
        gravarArquivo(r + QStringLiteral("/eventos/cancelamento-nota2.xml"), cancelamento(chaveB));
        gravarArquivo(r + QStringLiteral("/eventos/cce-a.xml"), cartaDeCorrecao(chaveA, 2, "Onde se le volume 1, leia-se volume 2"));
        gravarArquivo(r + QStringLiteral("/eventos/cce-b.xml"), cartaDeCorrecao(chaveA, 1, "Primeira correcao do transporte"));
        gravarArquivo(r + QStringLiteral("/eventos/sem-nota.xml"), cancelamento(QString::fromLatin1(ChaveAusente)));
        gravarArquivo(r + QStringLiteral("/cancelada.xml"), readBytes(samplePath(QString::fromLatin1(Cancelada))));
        QByteArray denegada = readBytes(samplePath(QString::fromLatin1(Denegada)));
        denegada.replace("<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>",
                         "<cStat>302</cStat><xMotivo>Uso Denegado: Irregularidade fiscal do destinatario</xMotivo>");
        gravarArquivo(r + QStringLiteral("/denegada.xml"), denegada);
        gravarArquivo(r + QStringLiteral("/homologacao.xml"), readBytes(samplePath(QString::fromLatin1(Homologacao))));
        QByteArray danificada = readBytes(samplePath(QString::fromLatin1(Danificada)));
        danificada.replace(danificada.indexOf("<CST>00</CST>"), 13, "<CST>XX</CST>");
        gravarArquivo(r + QStringLiteral("/danificada.xml"), danificada);
        const QByteArray truncada = readBytes(samplePath(QString::fromLatin1(Truncada)));
        gravarArquivo(r + QStringLiteral("/truncada.xml"), truncada.left(truncada.size() * 3 / 5));
        // An archive inside an archive: read like a folder inside a folder.
        const QString interno = dir.path() + QStringLiteral("/interno.zip");
        gravarZip(interno, {{"c/nota3.xml", readBytes(samplePath(QString::fromLatin1(NotaC)))}});
        gravarZip(r + QStringLiteral("/pacote.zip"), {{"interno.zip", readBytes(interno)}});
    }
};

} // namespace testsupport
