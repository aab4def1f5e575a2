/*
 * Starts the program: application and window share one interaction object, declared first so it
 * outlives both.
 */
#include "app/Aplicacao.h"
#include "app/FrmMain.h"
#include "app/InteracaoUsuario.h"

int main(int argc, char** argv)
{
    InteracaoUsuario interacao;
    Aplicacao app(argc, argv, interacao);
    TfrmMain frmMain(&interacao);
    frmMain.show();
    return app.exec();
}
