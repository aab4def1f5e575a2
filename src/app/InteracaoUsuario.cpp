/*
 * Shows the program's modal dialogs and hands files and folders to the desktop through the xdg
 * tools. The message and question boxes go through one helper that builds the box and returns the
 * button pressed, which the questions reduce to true or false. The choosers turn a cancelled
 * dialog into an empty optional. Opening a file first asks whether its type has a default program,
 * while a folder skips that question. No state is kept between calls.
 */
#include "app/InteracaoUsuario.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

// A namespace-scope const is internal to its file by default; the extern declaration in the header
// is what lets other files link to this one.
const QString TituloAplicacao = QStringLiteral("Leitor de EAN dos arquivos XML");

namespace {

int caixa(QWidget* pai, QMessageBox::Icon icone, const QString& texto, QMessageBox::StandardButtons botoes,
          const QString& detalhes = {})
{
    QMessageBox box(icone, TituloAplicacao, texto, botoes, pai);
    if (!detalhes.isEmpty())
        box.setDetailedText(detalhes);
    return box.exec();
}

// Whether the desktop has a program for the file's type. Without the desktop's query tool the
// answer is left to the opening itself.
bool haProgramaPara(const QString& caminho)
{
    // Three outcomes count as "yes": no query tool, a query that fails to start and one that
    // exceeds five seconds. Only a query that finishes with blank output says no program exists.
    const QString consulta = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (consulta.isEmpty())
        return true;
    QProcess p;
    p.start(consulta, {QStringLiteral("query"), QStringLiteral("default"), QMimeDatabase().mimeTypeForFile(caminho).name()});
    if (!p.waitForFinished(5000)) {
        p.kill();
        // Waits for the killed process to end, so that the QProcess is not destroyed while it
        // still runs.
        p.waitForFinished();
        return true;
    }
    return !p.readAllStandardOutput().trimmed().isEmpty();
}

bool abrir(const QString& caminho)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    // fromLocalFile escapes characters such as "#" that would otherwise be read as URL syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

} // namespace

void InteracaoUsuario::mensagem(QWidget* pai, const QString& texto) { caixa(pai, QMessageBox::NoIcon, texto, QMessageBox::Ok); }

void InteracaoUsuario::erro(QWidget* pai, const QString& texto, const QString& detalhes)
{
    caixa(pai, QMessageBox::Critical, texto, QMessageBox::Ok, detalhes);
}

bool InteracaoUsuario::confirmar(QWidget* pai, const QString& texto)
{
    // Closing the box or pressing Escape counts as Cancel, so only an explicit OK gives true.
    return caixa(pai, QMessageBox::Question, texto, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

bool InteracaoUsuario::perguntar(QWidget* pai, const QString& texto)
{
    return caixa(pai, QMessageBox::Question, texto, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QStringList> InteracaoUsuario::escolherArquivos(QWidget* pai, const QString& filtro, const QString& pasta)
{
    QFileDialog dlg(pai, QString(), pasta, filtro);
    dlg.setFileMode(QFileDialog::ExistingFiles);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    // A returned list therefore holds at least one path.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return dlg.selectedFiles();
}

std::optional<QString> InteracaoUsuario::escolherPasta(QWidget* pai, const QString& titulo, const QString& pasta)
{
    const QString escolha = QFileDialog::getExistingDirectory(pai, titulo, pasta);
    if (escolha.isEmpty())
        return std::nullopt;
    return escolha;
}

std::optional<QString> InteracaoUsuario::escolherArquivoParaGravar(QWidget* pai, const QString& filtro,
                                                                   const QString& sugestao)
{
    const QString escolha = QFileDialog::getSaveFileName(pai, QString(), sugestao, filtro);
    if (escolha.isEmpty())
        return std::nullopt;
    return escolha;
}

std::optional<int> InteracaoUsuario::escolherNota(QWidget* pai, const QStringList& notas)
{
    bool ok = false;
    const QString escolha = QInputDialog::getItem(pai, TituloAplicacao,
        QStringLiteral("O arquivo contém %1 NF-e. Qual delas mostrar?").arg(notas.size()), notas, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    // The list is not editable, so the text comes from `notas` and its position is zero-based:
    // picking the second entry gives 1.
    return static_cast<int>(notas.indexOf(escolha));
}

bool InteracaoUsuario::abrirComProgramaAssociado(const QString& caminho) { return haProgramaPara(caminho) && abrir(caminho); }

bool InteracaoUsuario::abrirPasta(const QString& pasta) { return abrir(pasta); }

// The same test abrir makes first, so a folder button is not offered where abrirPasta would refuse
// at once.
bool InteracaoUsuario::podeAbrirPastas() { return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty(); }

bool InteracaoUsuario::avisarArquivoGravado(QWidget* pai, const QString& texto, bool oferecerPasta)
{
    QMessageBox box(QMessageBox::Information, TituloAplicacao, texto, QMessageBox::Ok, pai);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QAbstractButton* pasta = oferecerPasta ? box.addButton(QStringLiteral("Abrir a pasta"), QMessageBox::ActionRole) : nullptr;
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // The added button has no standard code to compare with exec's result, so the clicked pointer
    // is compared; the null check covers the box without that button.
    return pasta && box.clickedButton() == pasta;
}
