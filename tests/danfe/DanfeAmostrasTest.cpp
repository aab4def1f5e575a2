/*
 * Reads each sample XML into a fresh note, exports it through one printer object shared by the
 * whole loop, and checks the PDF it finds on disk. The structure check runs on each exported file;
 * the text checks run only where pdftotext is installed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "DanfeTeste.h"
#include "danfe/ConfiguracaoJanelaPrincipal.h"
#include "danfe/FormatacaoDANFE.h"
#include "danfe/NFeDANFeRLClass.h"
#include "nfe/Leitor.h"
#include "nfe/SituacaoNFe.h"
#include "support/Fixtures.h"
#include "util/Win1252.h"

using namespace danfeteste;

namespace {

// Every real sample prints: one PDF named by its key, with the grouped key and the number.
TEST(DanfeAmostras, TodasAsAmostrasImprimem)
{
    LEITOR_REQUIRE_SAMPLES();
    QTemporaryDir pasta;
    auto danfe = CriarDANFEJanelaPrincipal();
    danfe->SetPathPDF(pasta.path());
    const bool comTexto = temPrograma(QStringLiteral("pdftotext"));
    const QStringList amostras = QDir(testsupport::samplesDir()).entryList({QStringLiteral("*.xml")}, QDir::Files);
    ASSERT_FALSE(amostras.isEmpty());
    for (const QString& nome : amostras) {
        SCOPED_TRACE(nome.toStdString());
        const QByteArray bytes = testsupport::readBytes(testsupport::samplePath(nome));
        // The reader is handed Windows-1252 bytes here, so a file whose first 50 bytes name utf-8
        // is converted first.
        const bool utf8 = bytes.left(50).toLower().contains("utf-8");
        TNFe nfe;
        try {
            nfe.SetXMLString(utf8 ? util::toWin1252(QString::fromUtf8(bytes)) : bytes);
        } catch (const util::Exception&) {
            continue; // files the reader alone cannot take (several documents, no Id): loading's business
        }
        danfe->ImprimirDANFEPDF(&nfe);
        const QString pdf = danfe->NomeArquivoPDF(nfe);
        ASSERT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(problemasQpdf(pdf), QString());
        if (comTexto) {
            const QString texto = textoPDF(pdf);
            // Three groups of four digits and the two spaces between them make the 14 characters
            // compared.
            EXPECT_TRUE(texto.contains(AgruparChave(ChaveDoDocumento(nfe)).left(14)));
            EXPECT_TRUE(texto.contains(QStringLiteral("Nº ") + PreencherEsquerda(QString::number(nfe.Ide.nNF), 9, '0')));
        }
        // Removed so that a later sample with the same key cannot pass on this one's file.
        QFile::remove(pdf);
    }
}

} // namespace
