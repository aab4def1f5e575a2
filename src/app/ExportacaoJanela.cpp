/*
 * Writes the window's data to a file the user picks, as CSV or as a workbook. Both exports follow
 * the same path: ask for a destination, return silently if cancelled, remember its folder, write,
 * then report in the status bar. A failed write is thrown as util::Exception, so the status
 * message appears only after a successful one.
 */
#include "app/ExportacaoJanela.h"

#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <QStatusBar>
#include <QTextStream>

#include <memory>

#include "app/ConfiguracoesJanela.h"
#include "app/GradeDados.h"
#include "app/InteracaoUsuario.h"
#include "lote/CargaLote.h"
#include "lote/Conferencia.h"
#include "lote/Planilha.h"
#include "lote/TabelasLote.h"
#include "util/Errors.h"

ExportacaoJanela::ExportacaoJanela(InteracaoUsuario& interacao, QWidget* janela, QStatusBar* barra)
    : interacao_(interacao), janela_(janela), barra_(barra)
{
}

void ExportacaoJanela::exportarCsv(const GradeDados& grade)
{
    const QString sugestao = QDir(configuracoes::ultimaPasta()).filePath(QStringLiteral("itens.csv"));
    const std::optional<QString> destino =
        interacao_.escolherArquivoParaGravar(janela_, QStringLiteral("CSV (*.csv)"), sugestao);
    if (!destino)
        return;
    configuracoes::lembrarPasta(*destino);
    // QSaveFile writes to a temporary file and replaces the destination at commit(), so an error
    // before that leaves an existing file as it was.
    QSaveFile arquivo(*destino);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw util::Exception(QStringLiteral("Não foi possível gravar %1: %2")
                                  .arg(QDir::toNativeSeparators(*destino), util::motivoDoSistema(arquivo.errorString())));
    {
        // The inner block destroys the stream, which flushes its buffer into the file; committing
        // first would miss the buffered text.
        QTextStream out(&arquivo);
        out.setEncoding(QStringConverter::Utf8);
        grade.escreverCsv(out);
    }
    if (!arquivo.commit())
        throw util::Exception(QStringLiteral("Não foi possível gravar %1: %2")
                                  .arg(QDir::toNativeSeparators(*destino), util::motivoDoSistema(arquivo.errorString())));
    barra_->showMessage(QStringLiteral("%1 linhas gravadas em %2")
                            .arg(grade.linhasVisiveis())
                            .arg(QDir::toNativeSeparators(*destino)));
}

void ExportacaoJanela::exportarPlanilha(const lote::Lote& lote, const lote::TabelasLote& tabelas, int nota)
{
    const std::optional<QString> destino = interacao_.escolherArquivoParaGravar(
        janela_, QStringLiteral("Planilha (*.xlsx)"), QDir(configuracoes::ultimaPasta()).filePath(QStringLiteral("notas.xlsx")));
    if (!destino)
        return;
    configuracoes::lembrarPasta(*destino);
    // The guard below holds a dummy non-null pointer, because unique_ptr does not call its deleter
    // on null.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The cursor comes back also when the invoice cannot be made again.
    const std::unique_ptr<void, void (*)(void*)> cursor(reinterpret_cast<void*>(1),
                                                        [](void*) { QApplication::restoreOverrideCursor(); });
    QString erro;
    if (nota < 0) {
        // A batch kept as records is written from them.
        erro = lote.registros ? lote::escreverPlanilhaDosRegistros(*destino, lote, tabelas)
                              : lote::escreverPlanilha(*destino, lote, tabelas, lote::conferirLote(lote));
    } else {
        // The invoice shown, as a batch of its own.
        lote::Lote uma;
        // Precondition: nota is below lote.notas.size().
        uma.notas.push_back(lote::notaComModelo(lote, static_cast<std::size_t>(nota)));
        uma.arquivos = 1;
        // Tables and checks are computed from this batch of one, so they cover this invoice and
        // not the whole batch passed in.
        const lote::TabelasLote dela = lote::montarTabelas(uma);
        erro = lote::escreverPlanilha(*destino, uma, dela, lote::conferirLote(uma));
    }
    // The writers return their failure as text; empty means the file was written.
    if (!erro.isEmpty())
        throw util::Exception(QDir::toNativeSeparators(*destino) + QStringLiteral(": ") + erro);
    barra_->showMessage(QStringLiteral("Planilha gravada em %1").arg(QDir::toNativeSeparators(*destino)));
}
