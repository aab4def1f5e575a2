#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "DanfeTeste.h"
#include "danfe/ConfiguracaoJanelaPrincipal.h"
#include "danfe/NFeDANFeRLClass.h"
#include "danfe/NFeDANFeRLRetrato.h"
#include "nfe/NFeComponent.h"
#include "report/Barcode128.h"
#include "support/Fixtures.h"

using namespace danfeteste;

// Every real sample keeps, document by document, its key and the bars of the DANFE's barcodes
// (the key's and, in contingency, the contingency key's). The table was written when the
// encoder knew only subset C. After a deliberate change, rewrite it with
//   LEITOR_REGRAVAR_BARRAS=1 build/bin/test_danfe --gtest_filter='BarrasAmostras.*'
// and read its diff.

namespace {

const char* const Tabela = "barras-amostras.tsv";

// Widths of the bars and spaces, left to right: a short, exact picture of the symbol.
QString larguras(const report::Barcode128& codigo)
{
    if (!codigo.isVisible() || codigo.data().isEmpty())
        return QStringLiteral("-");
    const QString modulos = report::Barcode128::modulePattern(codigo.data());
    QString r;
    for (qsizetype i = 0; i < modulos.size();) {
        qsizetype j = i;
        while (j < modulos.size() && modulos.at(j) == modulos.at(i))
            ++j;
        r += QString::number(j - i, 36);
        i = j;
    }
    return r;
}

QStringList linhasDasAmostras()
{
    auto danfe = CriarDANFEJanelaPrincipal();
    QStringList linhas;
    const QStringList amostras = QDir(testsupport::samplesDir()).entryList({QStringLiteral("*.xml")}, QDir::Files);
    for (const QString& nome : amostras) {
        TNFeComponent componente;
        TNotasFiscais& notas = componente.NotasFiscais;
        try {
            notas.LoadFromFile(testsupport::samplePath(nome), true);
        } catch (const std::exception&) {
            linhas << nome + QStringLiteral("\terro");
            continue;
        }
        for (int i = 0; i < notas.Count(); ++i) {
            TNFe& nfe = notas.GetItem(i).NFe;
            TfrlDANFeRLRetrato form(danfe.get());
            form.FNFe = &nfe;
            form.CopiarConfiguracoes(*danfe);
            form.RLNFeBeforePrint();
            linhas << QStringList{nome, QString::number(i), nfe.infNFe.ID, form.rlbCodigoBarras->data(),
                                  larguras(*form.rlbCodigoBarras), form.rlbCodigoBarrasFS->data(),
                                  larguras(*form.rlbCodigoBarrasFS)}
                          .join(QLatin1Char('\t'));
        }
    }
    return linhas;
}

} // namespace

TEST(BarrasAmostras, EachSampleKeepsItsKeyAndBars)
{
    LEITOR_REQUIRE_SAMPLES();
    const QStringList linhas = linhasDasAmostras();
    const QString caminho = testsupport::fixturePath(QString::fromLatin1(Tabela));
    if (qEnvironmentVariableIsSet("LEITOR_REGRAVAR_BARRAS")) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        GTEST_SKIP() << "table rewritten: " << caminho.toStdString();
    }
    const QStringList esperadas =
        QString::fromUtf8(testsupport::readBytes(caminho)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(esperadas.isEmpty()) << caminho.toStdString();
    for (qsizetype i = 0; i < std::max(linhas.size(), esperadas.size()); ++i)
        EXPECT_EQ(linhas.value(i).toStdString(), esperadas.value(i).toStdString());
}
