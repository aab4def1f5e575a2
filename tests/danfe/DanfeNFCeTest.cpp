#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "DanfeTeste.h"
#include "danfe/ConfiguracaoJanelaPrincipal.h"
#include "danfe/FormatacaoDANFE.h"
#include "danfe/NFeDANFeRLClass.h"
#include "nfe/SituacaoNFe.h"
#include "support/Fixtures.h"
#include "util/Win1252.h"

using namespace danfeteste;

namespace {

// Width and height of the first page in millimetres, as pdfinfo reads them.
QSizeF tamanhoDaPaginaMm(const QString& pdf)
{
    const QString info = executar(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(info);
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72};
}

// Every QR code zbarimg reads on the first page rendered at 300 dpi, without its "QR-Code:".
QStringList qrCodesDaPagina(const QString& pdf, const QString& pasta)
{
    QStringList lidos;
    for (const QString& linha : barrasDaPagina(pdf, pasta, 300).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (linha.startsWith(QLatin1String("QR-Code:")))
            lidos << linha.mid(8);
    return lidos;
}

bool lerAmostra(const QString& nome, TNFe& nfe)
{
    const QByteArray bytes = testsupport::readBytes(testsupport::samplePath(nome));
    const bool utf8 = bytes.left(50).toLower().contains("utf-8");
    try {
        nfe.SetXMLString(utf8 ? util::toWin1252(QString::fromUtf8(bytes)) : bytes);
    } catch (const util::Exception&) {
        return false;
    }
    return true;
}

QString semEspacos(QString texto) { return texto.remove(QRegularExpression(QStringLiteral("\\s"))); }

// Every consumer invoice of the samples prints as a receipt 80 mm wide and no longer than its
// content: the title, the grouped key, where to consult it, the consumer, the notices its
// issue and environment call for, and a QR code that reads back exactly as the file's text.
TEST(DanfeNFCe, AmostrasImprimemComoCupomComQRCode)
{
    LEITOR_REQUIRE_SAMPLES();
    for (const char* programa : {"pdftotext", "pdfinfo", "pdftoppm", "zbarimg"})
        if (!temPrograma(QString::fromLatin1(programa)))
            GTEST_SKIP() << programa << " missing";
    QTemporaryDir pasta;
    auto danfe = CriarDANFEJanelaPrincipal();
    danfe->SetPathPDF(pasta.path());
    int impressas = 0;
    for (const QString& nome : QDir(testsupport::samplesDir()).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        TNFe nfe;
        if (!lerAmostra(nome, nfe) || nfe.Ide.modelo != 65)
            continue;
        SCOPED_TRACE(nome.toStdString());
        ++impressas;
        danfe->ImprimirDANFEPDF(&nfe);
        const QString pdf = danfe->NomeArquivoPDF(nfe);
        ASSERT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(problemasQpdf(pdf), QString());
        const QSizeF pagina = tamanhoDaPaginaMm(pdf);
        EXPECT_NEAR(pagina.width(), 80, 0.1);
        EXPECT_GT(pagina.height(), 100);
        EXPECT_LT(pagina.height(), 500);

        // Lines wrapped on the narrow page read as one text.
        const QString texto = textoPDF(pdf).simplified();
        EXPECT_TRUE(texto.contains(QStringLiteral("DANFE NFC-e - Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(AgruparChave(ChaveDoDocumento(nfe)))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Consulte pela Chave de Acesso em")));
        EXPECT_TRUE(semEspacos(texto).contains(semEspacos(nfe.infNFeSupl.urlChave)));
        EXPECT_EQ(texto.contains(QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO")),
                  nfe.Dest.CNPJCPF.isEmpty() && nfe.Dest.idEstrangeiro.isEmpty());
        EXPECT_EQ(texto.contains(QStringLiteral("EMITIDA EM CONTINGÊNCIA")), nfe.Ide.tpEmis == teOffLine);
        EXPECT_EQ(texto.contains(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")),
                  nfe.Ide.tpAmb == taHomologacao);
        for (int i = 0; i < nfe.pag.Count(); ++i)
            EXPECT_TRUE(texto.contains(TextoMembro(nfe.pag.Items(i).tPag))) << i;
        if (!nfe.procNFe.nProt.isEmpty())
            EXPECT_TRUE(texto.contains(nfe.procNFe.nProt));

        const QString qrCode = nfe.infNFeSupl.qrCode.trimmed();
        EXPECT_EQ(qrCodesDaPagina(pdf, pasta.path()), qrCode.isEmpty() ? QStringList() : QStringList{qrCode});
    }
    EXPECT_EQ(impressas, 8);
}

// Asked for A4, the same document prints on A4 sheets, its QR code still read back.
TEST(DanfeNFCe, FolhaA4QuandoPedida)
{
    LEITOR_REQUIRE_SAMPLES();
    if (!temPrograma(QStringLiteral("pdfinfo")) || !temPrograma(QStringLiteral("zbarimg")))
        GTEST_SKIP() << "pdfinfo or zbarimg missing";
    TNFe nfe;
    ASSERT_TRUE(lerAmostra(QStringLiteral("v400-nfce-proc-homolog-5detpag.xml"), nfe));
    QTemporaryDir pasta;
    auto danfe = CriarDANFEJanelaPrincipal();
    danfe->SetPathPDF(pasta.path());
    danfe->NFCeEmA4 = true;
    danfe->ImprimirDANFEPDF(&nfe);
    const QString pdf = danfe->NomeArquivoPDF(nfe);
    const QSizeF pagina = tamanhoDaPaginaMm(pdf);
    EXPECT_NEAR(pagina.width(), 210, 0.3);
    EXPECT_NEAR(pagina.height(), 297, 0.3);
    EXPECT_EQ(problemasQpdf(pdf), QString());
    EXPECT_EQ(qrCodesDaPagina(pdf, pasta.path()), QStringList{nfe.infNFeSupl.qrCode.trimmed()});
}

// A document with a registered carta de correção gets the carta's PDF beside its DANFE, as the
// window prints it: the DANFE counts as the file written, the carta is listed apart.
TEST(CartaCorrecao, DocumentoComCartaGravaADoDanfeEASua)
{
    TNFe nfe;
    preencherNota(nfe);
    nfe.CartaCorrecao = {2, 135, QStringLiteral("135170000000077"), util::EncodeDate(2017, 5, 9) + util::EncodeTime(9, 0, 0, 0),
                         util::EncodeDate(2017, 5, 9) + util::EncodeTime(9, 0, 5, 0),
                         QStringLiteral("Onde se lê CFOP 5102, leia-se CFOP 5405."), QStringLiteral("A Carta de Correção é disciplinada..."), QString()};
    QTemporaryDir pasta;
    auto danfe = CriarDANFEJanelaPrincipal();
    danfe->SetPathPDF(pasta.path());
    danfe->ImprimirDANFEPDF(&nfe);
    EXPECT_EQ(danfe->ArquivosGravados(), QStringList{danfe->NomeArquivoPDF(nfe)});
    const QString carta = pasta.filePath(chaveExemplo + QStringLiteral("-cce-2.pdf"));
    ASSERT_EQ(danfe->CartasGravadas(), QStringList{carta});
    EXPECT_EQ(problemasQpdf(carta), QString());
    if (!temPrograma(QStringLiteral("pdftotext")))
        return;
    const QString texto = textoPDF(carta);
    for (const QString& esperado :
         {QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"), AgruparChave(chaveExemplo), QStringLiteral("12.345.678/0001-95"),
          QStringLiteral("EMPRESA EMITENTE LTDA"), QStringLiteral("CLIENTE DESTINATARIO"), QStringLiteral("135170000000077"),
          QStringLiteral("09/05/2017 09:00:00"), QStringLiteral("Onde se lê CFOP 5102, leia-se CFOP 5405."),
          QStringLiteral("A Carta de Correção é disciplinada...")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();

    danfe->ImprimirCartaCorrecao = false;
    QFile::remove(carta);
    danfe->ImprimirDANFEPDF(&nfe);
    EXPECT_TRUE(danfe->CartasGravadas().isEmpty());
    EXPECT_FALSE(QFile::exists(carta));
}

} // namespace
