#pragma once

class InteracaoUsuario;
class QWidget;

// Lets the user choose the PEM file of the certificate authorities the signers' certificates are
// checked against when a batch loads (configuracoes::caminhoDaCadeia), or stop using the one
// chosen; a file without certificates is refused with its reason.
void escolherCadeia(QWidget* pai, InteracaoUsuario& interacao);
