#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "DanfeTeste.h"
#include "danfe/ConfiguracaoJanelaPrincipal.h"
#include "danfe/FormatacaoDANFE.h"
#include "danfe/NFeDANFeRLClass.h"
#include "nfe/NFeComponent.h"
#include "support/Fixtures.h"

using namespace danfeteste;

// An authorized invoice from an alphanumeric CNPJ to another, loaded as the window loads it:
// its DANFE is named after the true key, shows both CNPJs and the key with their letters, and
// its barcode scans to the 44-position key.

namespace {

const QString ChaveComLetras = QStringLiteral("35261112ABC34501DE35550010000043211000043218");

class CNPJAlfanumerico : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_TRUE(componente.NotasFiscais.LoadFromFile(testsupport::fixturePath("nfe-cnpj-alfanumerico.xml"), true));
        danfe = CriarDANFEJanelaPrincipal();
        danfe->SetPathPDF(pasta.path());
    }
    TNFe& nfe() { return componente.NotasFiscais.GetItem(0).NFe; }
    QString gerar()
    {
        danfe->ImprimirDANFEPDF(&nfe());
        return danfe->NomeArquivoPDF(nfe());
    }
    // A key with letters takes 354 modules against 277 for digits only; narrowed to stay inside
    // the key box each is about 0.22 mm, which a printer's 300 dpi keeps and 200 dpi blurs.
    QString barrasDaPagina(const QString& pdf) { return danfeteste::barrasDaPagina(pdf, pasta.path(), 300); }

    QTemporaryDir pasta;
    TNFeComponent componente;
    std::unique_ptr<TNFeDANFeRL> danfe;
};

} // namespace

TEST_F(CNPJAlfanumerico, DanfeComChaveECNPJsComLetras)
{
    const QString pdf = gerar();
    EXPECT_EQ(pdf, pasta.path() + QStringLiteral("/") + ChaveComLetras + QStringLiteral("-nfe.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    if (temPrograma(QStringLiteral("pdftotext"))) {
        const QString texto = textoPDF(pdf);
        EXPECT_TRUE(texto.contains(QStringLiteral("3526 1112 ABC3 4501 DE35 5500 1000 0043 2110 0004 3218")))
            << qPrintable(texto);
        EXPECT_TRUE(texto.contains(QStringLiteral("12.ABC.345/01DE-35")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Z9.Y8X.7W6/0001-05")));
        EXPECT_FALSE(texto.contains(QStringLiteral("001.234.501-35")));
    }
    if (!temPrograma(QStringLiteral("zbarimg")) || !temPrograma(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "zbarimg or pdftoppm not installed";
    EXPECT_EQ(barrasDaPagina(pdf).trimmed(), QStringLiteral("CODE-128:") + ChaveComLetras);
}

// In contingency on security paper the contingency key keeps the letters of the recipient's
// CNPJ; both barcodes, narrowed to keep ten modules of white on each side inside the key box,
// read back.
TEST_F(CNPJAlfanumerico, ContingenciaComDestinatarioAlfanumerico)
{
    if (!temPrograma(QStringLiteral("zbarimg")) || !temPrograma(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "zbarimg or pdftoppm not installed";
    nfe().Ide.tpEmis = teFSDA;
    nfe().procNFe = TProcNFe();
    const QString contingencia = GerarChaveContingencia(nfe());
    ASSERT_EQ(contingencia.mid(3, 14), QStringLiteral("Z9Y8X7W6000105"));
    const QString pdf = gerar();
    EXPECT_TRUE(textoPDF(pdf).contains(AgruparChave(contingencia)));
    const QString lidos = barrasDaPagina(pdf);
    EXPECT_TRUE(lidos.contains(QStringLiteral("CODE-128:") + ChaveComLetras)) << qPrintable(lidos);
    EXPECT_TRUE(lidos.contains(QStringLiteral("CODE-128:") + contingencia)) << qPrintable(lidos);
}
