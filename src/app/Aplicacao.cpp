/*
 * Sets up the Qt application and wraps event delivery, turning exceptions into error boxes through
 * the interaction object it was given.
 */
#include "app/Aplicacao.h"

#include "app/InteracaoUsuario.h"
#include "app/Traducoes.h"
#include "util/LocaleNumerico.h"

Aplicacao::Aplicacao(int& argc, char** argv, InteracaoUsuario& interacao) : QApplication(argc, argv), interacao_(interacao)
{
    // Runs after the base constructor, since on Unix Qt's constructor applies the environment's
    // locale.
    util::manterLocaleNumericoC();
    setApplicationName(TituloAplicacao);
    carregarTraducoes(*this);
}

bool Aplicacao::notify(QObject* destino, QEvent* evento)
{
    try {
        return QApplication::notify(destino, evento);
    } catch (const std::exception& e) {
        const MensagemDeErro m = mensagemDeErro(e);
        interacao_.erro(activeWindow(), m.texto, m.detalhes);
    } catch (...) {
        interacao_.erro(activeWindow(), textoDoErro(QStringLiteral("Erro desconhecido")));
    }
    // Reached only after an exception: the event counts as not handled.
    return false;
}
