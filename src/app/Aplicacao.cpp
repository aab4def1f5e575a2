#include "app/Aplicacao.h"

#include "app/InteracaoUsuario.h"

Aplicacao::Aplicacao(int& argc, char** argv, InteracaoUsuario& interacao) : QApplication(argc, argv), interacao_(interacao)
{
    setApplicationName(TituloAplicacao);
}

bool Aplicacao::notify(QObject* destino, QEvent* evento)
{
    try {
        return QApplication::notify(destino, evento);
    } catch (const std::exception& e) {
        interacao_.erro(activeWindow(), textoDoErro(e));
    } catch (...) {
        interacao_.erro(activeWindow(), textoDoErro(QStringLiteral("Erro desconhecido")));
    }
    return false;
}
