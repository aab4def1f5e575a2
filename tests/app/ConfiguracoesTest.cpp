#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "app/ConfiguracoesJanela.h"
#include "app/EscolhaDaCadeia.h"
#include "app/InteracaoUsuario.h"
#include "support/AssinadorNFe.h"
#include "support/Fixtures.h"

namespace {

// Answers the file dialog with the given path (none: cancelled) and the question with yes.
class Respostas : public InteracaoUsuario {
public:
    std::optional<QString> arquivo;
    QStringList mensagens, erros, perguntas;

    std::optional<QStringList> escolherArquivos(QWidget*, const QString&, const QString&) override
    {
        return arquivo ? std::optional<QStringList>(QStringList{*arquivo}) : std::nullopt;
    }
    void mensagem(QWidget*, const QString& texto) override { mensagens << texto; }
    void erro(QWidget*, const QString& texto, const QString&) override { erros << texto; }
    bool perguntar(QWidget*, const QString& texto) override
    {
        perguntas << texto;
        return true;
    }
};

} // namespace

TEST(Configuracoes, CadeiaEscolhidaSoFicaQuandoServeEPodeSerDeixada)
{
    QTemporaryDir dir;
    const QString pem = dir.filePath(QStringLiteral("icp.pem")), ruim = dir.filePath(QStringLiteral("ruim.pem"));
    testsupport::gravarArquivo(
        pem, testsupport::pemDe({testsupport::certificado({.cn = QStringLiteral("AC RAIZ TESTE"), .autoridade = true})}));
    testsupport::gravarArquivo(ruim, "texto");
    configuracoes::definirCaminhoDaCadeia(QString());

    Respostas r;
    r.arquivo = pem;
    escolherCadeia(nullptr, r);
    EXPECT_EQ(configuracoes::caminhoDaCadeia(), pem);
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_TRUE(r.mensagens[0].startsWith(QStringLiteral("1 certificado(s) de autoridades lido(s)."))) << r.mensagens[0].toStdString();

    // A file without certificates is refused with its reason; the chain chosen before stays.
    r.arquivo = ruim;
    escolherCadeia(nullptr, r);
    EXPECT_EQ(configuracoes::caminhoDaCadeia(), pem);
    ASSERT_EQ(r.erros.size(), 1);
    EXPECT_TRUE(r.erros[0].contains(QStringLiteral("nenhum certificado encontrado")));

    // Cancelling the dialog offers to stop checking the chain.
    r.arquivo.reset();
    escolherCadeia(nullptr, r);
    EXPECT_EQ(r.perguntas.size(), 1);
    EXPECT_TRUE(configuracoes::caminhoDaCadeia().isEmpty());
}

// The panels' heights come back as they were kept; a file edited by hand into something that is
// not a height each gives none, and the window then lays its panels out as drawn.
TEST(Configuracoes, TamanhosDosPaineisVoltamComoForamOuNenhumSeOArquivoNaoTrazAlturas)
{
    configuracoes::lembrarTamanhosDosPaineis({0, 280, 380});
    EXPECT_EQ(configuracoes::tamanhosDosPaineis(), (QList<int>{0, 280, 380}));

    const struct {
        const char* noArquivo;
        QList<int> lidos;
    } casos[] = {
        {"120, 300 ,40", {120, 300, 40}},
        {"0,abc,380", {}},
        {"-5,300,40", {}},
        {"", {}},
    };
    for (const auto& c : casos) {
        QSettings(QStringLiteral("leitor-ean"), QStringLiteral("leitor-ean"))
            .setValue(QStringLiteral("janela/divisor"), QString::fromLatin1(c.noArquivo));
        EXPECT_EQ(configuracoes::tamanhosDosPaineis(), c.lidos) << c.noArquivo;
    }
    QSettings(QStringLiteral("leitor-ean"), QStringLiteral("leitor-ean")).remove(QStringLiteral("janela/divisor"));
}
