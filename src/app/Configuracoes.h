#pragma once

#include <QSettings>
#include <QString>

class InteracaoUsuario;
class QWidget;

// The window's settings, kept in the user's configuration folder
// (~/.config/leitor-ean/leitor-ean.conf on Linux).
QSettings configuracoes();

// The PEM file of the certificate authorities the signers' certificates are checked against
// when a batch loads; empty when the user gave none (the chain is then not looked at).
QString caminhoDaCadeia();
void definirCaminhoDaCadeia(const QString& caminho);

// Lets the user choose that file, or stop using the one chosen.
void escolherCadeia(QWidget* pai, InteracaoUsuario& interacao);
