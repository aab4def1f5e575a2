#pragma once

#include <QApplication>

class InteracaoUsuario;

// The program's application object. An error that escapes an event handler ends that
// handler only: it is shown in the error box and the event loop goes on.
class Aplicacao : public QApplication {
public:
    Aplicacao(int& argc, char** argv, InteracaoUsuario& interacao);
    bool notify(QObject* destino, QEvent* evento) override;

private:
    InteracaoUsuario& interacao_;
};
