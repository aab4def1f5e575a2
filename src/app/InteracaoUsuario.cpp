#include "app/InteracaoUsuario.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

const QString TituloAplicacao = QStringLiteral("Leitor de EAN dos arquivos XML");

namespace {

int caixa(QWidget* pai, QMessageBox::Icon icone, const QString& texto, QMessageBox::StandardButtons botoes)
{
    QMessageBox box(icone, TituloAplicacao, texto, botoes, pai);
    return box.exec();
}

} // namespace

void InteracaoUsuario::mensagem(QWidget* pai, const QString& texto) { caixa(pai, QMessageBox::NoIcon, texto, QMessageBox::Ok); }

void InteracaoUsuario::erro(QWidget* pai, const QString& texto) { caixa(pai, QMessageBox::Critical, texto, QMessageBox::Ok); }

bool InteracaoUsuario::confirmar(QWidget* pai, const QString& texto)
{
    return caixa(pai, QMessageBox::Question, texto, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

std::optional<QString> InteracaoUsuario::escolherArquivo(QWidget* pai, const QString& filtro, const QString& pasta)
{
    QFileDialog dlg(pai, QString(), pasta, filtro);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return dlg.selectedFiles().constFirst();
}

void InteracaoUsuario::abrirComProgramaAssociado(const QString& caminho) { QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)); }
