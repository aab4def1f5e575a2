/*
 * Asks for a certificate file, reads it as a trial and only then stores its path in the settings
 * for later loads. Cancelling the dialog doubles as the way to turn the chain check off. The
 * outcome of reading is reported through the interaction object, so a std::exception thrown there
 * does not reach the caller.
 */
#include "app/EscolhaDaCadeia.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

#include "app/ConfiguracoesJanela.h"
#include "app/InteracaoUsuario.h"
#include "lote/Assinatura.h"

void escolherCadeia(QWidget* pai, InteracaoUsuario& interacao)
{
    const QString atual = configuracoes::caminhoDaCadeia();
    const std::optional<QStringList> escolha = interacao.escolherArquivos(
        pai, QStringLiteral("Certificados das autoridades (*.pem *.crt *.cer);;Todos os arquivos (*)"),
        atual.isEmpty() ? QDir::homePath() : QFileInfo(atual).absolutePath());
    // With no file configured, a cancelled dialog changes nothing and asks nothing.
    if (!escolha || escolha->isEmpty()) {
        if (!atual.isEmpty() &&
            interacao.perguntar(pai, QStringLiteral("As assinaturas são conferidas contra a cadeia de certificação de:\n%1\n\n"
                                                    "Deixar de conferir a cadeia?")
                                         .arg(QDir::toNativeSeparators(atual))))
            configuracoes::definirCaminhoDaCadeia(QString());
        return;
    }
    const QString caminho = escolha->constFirst();
    try {
        // Reading comes before storing: if it throws, the earlier setting stays.
        const auto cadeia = lote::CadeiaConfianca::ler(caminho);
        configuracoes::definirCaminhoDaCadeia(caminho);
        interacao.mensagem(pai, QStringLiteral("%1 certificado(s) de autoridades lido(s). As assinaturas das próximas "
                                               "notas abertas serão conferidas contra eles.")
                                    .arg(cadeia->certificados()));
    } catch (const std::exception& e) {
        interacao.erro(pai, QString::fromUtf8(e.what()));
    }
}
