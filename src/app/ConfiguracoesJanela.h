#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the window remembers between runs, kept in one settings file: the user's configuration
// folder's leitor-ean/leitor-ean.conf on Linux. Every key the program writes is named here only.
namespace configuracoes {

// The folder the open and save dialogs start in: the one last opened or written to.
QString ultimaPasta();
// Remembers the folder of a file, or the folder itself.
void lembrarPasta(const QString& caminho);

// The files and folders opened last, the most recent first, ten at most.
constexpr int MaximoRecentes = 10;
QStringList recentes();
// Puts a file or folder at the head of the recent ones (once); also remembers its folder.
void lembrarRecente(const QString& caminho);
void esquecerRecente(const QString& caminho);

// The window's place and size (as QWidget::saveGeometry gives them); empty when none was kept.
QByteArray geometriaDaJanela();
void lembrarGeometriaDaJanela(const QByteArray& geometria);

// The heights of the window's panels, top to bottom (the batch's lists, the items, the bottom
// panel); empty when none were kept, or when what the file holds is not a height each.
QList<int> tamanhosDosPaineis();
void lembrarTamanhosDosPaineis(const QList<int>& tamanhos);

// A grid's column widths and order (as QHeaderView::saveState gives them), under the grid's
// name; empty when none were kept.
QByteArray colunasDaGrade(const QString& grade);
void lembrarColunasDaGrade(const QString& grade, const QByteArray& estado);

// The PEM file of the certificate authorities the signers' certificates are checked against
// when a batch loads; empty when the user gave none (the chain is then not looked at).
QString caminhoDaCadeia();
void definirCaminhoDaCadeia(const QString& caminho);

} // namespace configuracoes
