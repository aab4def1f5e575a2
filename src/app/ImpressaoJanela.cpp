#include "app/ImpressaoJanela.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "app/DANFEJanela.h"
#include "app/InteracaoUsuario.h"
#include "app/PastaDoPDF.h"
#include "danfe/ConfiguracaoJanelaPrincipal.h"
#include "danfe/NFeDANFeRLClass.h"
#include "lote/CargaLote.h"
#include "nfe/NFe.h"
#include "nfe/NFeComponent.h"
#include "util/Errors.h"

namespace {

// While printing: the busy cursor, and the status bar's running bar.
class Ocupado {
public:
    Ocupado(QStatusBar* barra, QProgressBar* progresso) : progresso_(progresso)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        barra->showMessage(QStringLiteral("Gerando o DANFE em PDF…"));
        progresso_->show();
        // Painted now: the work that follows holds the event loop.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~Ocupado()
    {
        progresso_->hide();
        QApplication::restoreOverrideCursor();
    }

private:
    QProgressBar* progresso_;
};

} // namespace

ImpressaoJanela::ImpressaoJanela(InteracaoUsuario& interacao, QWidget* janela, QStatusBar* barra,
                                 QProgressBar* progresso, QPushButton* cancelar)
    : interacao_(interacao), janela_(janela), barra_(barra), progresso_(progresso), botaoCancelar_(cancelar),
      pastas_(pastasDoPDF())
{
}

QString ImpressaoJanela::pastaDoPdf() const
{
    const std::optional<QString> pasta = pastaGravavel(pastas_);
    if (!pasta)
        throw util::Exception(QStringLiteral("Não há pasta onde gravar o PDF: nenhuma destas aceita arquivos novos: ")
                              + pastas_.join(QStringLiteral(", ")));
    return *pasta;
}

QString ImpressaoJanela::imprimirDocumento(NotaFiscal& nota, DANFEJanela& danfe)
{
    danfe.renderizador()->SetPathPDF(pastaDoPdf());
    const QString caminho = danfe.caminhoPDF(nota.NFe);
    {
        const Ocupado ocupado(barra_, progresso_);
        nota.ImprimirPDF();
    }
    avisarPdf(caminho, danfe.renderizador()->Avisos(), danfe.renderizador()->CartasGravadas());
    return caminho;
}

QString ImpressaoJanela::imprimirNotaDoLote(const lote::NotaLote& n)
{
    const QString pasta = pastaDoPdf();
    auto danfe = CriarDANFEJanelaPrincipal();
    danfe->SetPathPDF(pasta);
    // Printed as the window prints a file of its own, linked to the component that read it.
    danfe->SetNFeComponent(n.componente.get());
    TNFe& nfe = n.componente->NotasFiscais.Items(n.documento).NFe;
    {
        const Ocupado ocupado(barra_, progresso_);
        danfe->ImprimirDANFEPDF(&nfe);
    }
    QString caminho = danfe->NomeArquivoPDF(nfe);
    if (QFileInfo(caminho).isRelative())
        caminho = QDir(pasta).filePath(caminho);
    avisarPdf(caminho, danfe->Avisos(), danfe->CartasGravadas());
    return caminho;
}

QStringList ImpressaoJanela::imprimirTodas(const lote::Lote& lote, const QString& pasta)
{
    QStringList gravados, falhas, avisos;
    int cartas = 0;
    auto danfe = CriarDANFEJanelaPrincipal();
    danfe->SetPathPDF(QDir(pasta).absolutePath());
    const int total = static_cast<int>(lote.notas.size());
    cancelado_ = false;
    progresso_->setRange(0, total);
    progresso_->setValue(0);
    progresso_->show();
    botaoCancelar_->show();
    for (int i = 0; i < total && !cancelado_; ++i) {
        const QString& arquivo = lote.notas[static_cast<std::size_t>(i)].arquivo;
        barra_->showMessage(QStringLiteral("Gravando o DANFE %1 de %2…").arg(i + 1).arg(total));
        // The window answers (and the cancel button works) between one DANFE and the next.
        QApplication::processEvents();
        // One model at a time, made again from its file; it outlives the renderer's link to it,
        // undone at the end of the turn.
        lote::NotaLote n;
        try {
            n = lote::notaComModelo(lote, static_cast<std::size_t>(i));
            danfe->SetNFeComponent(n.componente.get());
            TNFe& nfe = n.componente->NotasFiscais.Items(n.documento).NFe;
            danfe->ImprimirDANFEPDF(&nfe);
            // Two invoices whose keys coincide get two files: the count is of the files written.
            for (const QString& arquivo : danfe->ArquivosGravados())
                gravados << QDir(pasta).absoluteFilePath(arquivo);
            cartas += static_cast<int>(danfe->CartasGravadas().size());
            for (const QString& aviso : danfe->Avisos())
                avisos << arquivo + QStringLiteral(": ") + aviso;
        } catch (const std::exception& e) {
            falhas << arquivo + QStringLiteral(": ") + textoDoErro(e);
        }
        danfe->SetNFeComponent(nullptr);
        progresso_->setValue(i + 1);
    }
    progresso_->hide();
    progresso_->setRange(0, 0);
    botaoCancelar_->hide();
    QString texto = QStringLiteral("%1 de %2 DANFE gravados em %3").arg(gravados.size()).arg(total).arg(QDir::toNativeSeparators(pasta));
    if (cartas > 0)
        texto += QStringLiteral(", com %1 carta(s) de correção").arg(cartas);
    if (cancelado_ && gravados.size() + falhas.size() < total)
        texto += QStringLiteral(" (impressão cancelada)");
    barra_->showMessage(texto + QLatin1Char('.'));
    cancelado_ = false;
    if (!falhas.isEmpty())
        interacao_.mensagem(janela_, QStringLiteral("Não foi possível gravar o DANFE de %1 nota(s):\n%2").arg(falhas.size()).arg(falhas.join(QLatin1Char('\n'))));
    if (!avisos.isEmpty())
        interacao_.mensagem(janela_, QStringLiteral("Avisos dos DANFE gravados:\n") + avisos.join(QLatin1Char('\n')));
    return gravados;
}

void ImpressaoJanela::avisarPdf(const QString& caminho, const QStringList& avisos, const QStringList& cartas)
{
    QString gravado = QStringLiteral("DANFE gravado em %1").arg(QDir::toNativeSeparators(caminho));
    // The carta de correção written beside it is named too: it is a file of its own to send.
    for (const QString& carta : cartas)
        gravado += QStringLiteral("; carta de correção em %1").arg(QDir::toNativeSeparators(carta));
    barra_->showMessage(gravado);
    if (!avisos.isEmpty())
        interacao_.mensagem(janela_, QStringLiteral("O DANFE foi gravado, com avisos:\n") + avisos.join(QLatin1Char('\n')));
    if (interacao_.abrirComProgramaAssociado(caminho))
        return;
    // No viewer: the path, which can be selected and copied, and the folder offered when the
    // desktop has a way to show one; failing that, the path is all there is to say.
    const QString pasta = QFileInfo(caminho).absolutePath();
    QString texto = QStringLiteral("O DANFE foi gravado em:\n%1").arg(QDir::toNativeSeparators(caminho));
    for (const QString& carta : cartas)
        texto += QStringLiteral("\n\nA carta de correção foi gravada em:\n%1").arg(QDir::toNativeSeparators(carta));
    texto += QStringLiteral("\n\nNenhum programa para abrir PDF foi encontrado.");
    if (interacao_.avisarArquivoGravado(janela_, texto, interacao_.podeAbrirPastas()) && !interacao_.abrirPasta(pasta))
        interacao_.mensagem(janela_, QStringLiteral("A pasta não pôde ser mostrada. O DANFE está em:\n%1")
                                         .arg(QDir::toNativeSeparators(caminho)));
}
