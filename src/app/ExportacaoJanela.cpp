#include "app/ExportacaoJanela.h"

#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <QStatusBar>
#include <QTextStream>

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
    QSaveFile arquivo(*destino);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw util::Exception(QStringLiteral("Não foi possível gravar %1: %2")
                                  .arg(QDir::toNativeSeparators(*destino), util::motivoDoSistema(arquivo.errorString())));
    {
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

void ExportacaoJanela::exportarPlanilha(const lote::Lote& lote, const lote::TabelasLote& tabelas,
                                        const std::vector<lote::Achado>& achados, int nota)
{
    const std::optional<QString> destino = interacao_.escolherArquivoParaGravar(
        janela_, QStringLiteral("Planilha (*.xlsx)"), QDir(configuracoes::ultimaPasta()).filePath(QStringLiteral("notas.xlsx")));
    if (!destino)
        return;
    configuracoes::lembrarPasta(*destino);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString erro;
    if (nota < 0) {
        erro = lote::escreverPlanilha(*destino, lote, tabelas, achados);
    } else {
        // The invoice shown, as a batch of its own.
        lote::Lote uma;
        uma.notas.push_back(lote.notas[static_cast<std::size_t>(nota)]);
        uma.arquivos = 1;
        const lote::TabelasLote dela = lote::montarTabelas(uma);
        erro = lote::escreverPlanilha(*destino, uma, dela, lote::conferirLote(uma));
    }
    QApplication::restoreOverrideCursor();
    if (!erro.isEmpty())
        throw util::Exception(QDir::toNativeSeparators(*destino) + QStringLiteral(": ") + erro);
    barra_->showMessage(QStringLiteral("Planilha gravada em %1").arg(QDir::toNativeSeparators(*destino)));
}
