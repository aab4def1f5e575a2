/*
 * Turns documents and correction letters into PDF files. ImprimirDANFEPDF exports the given
 * document or, without one, those loaded in the linked component; for each of them a temporary
 * form is built, given its document and asked to write the file. The names, notices and written
 * files gather in the renderer's lists, which restart with each public PDF call, while the table
 * of used names lives as long as the renderer.
 */
#include "danfe/NFeDANFeRLClass.h"

#include <QDir>

#include <memory>

#include "danfe/FormularioCartaCorrecao.h"
#include "danfe/FormularioNFCe.h"
#include "danfe/NFeDANFeRLRetrato.h"
#include "nfe/NFe.h"
#include "nfe/NFeComponent.h"
#include "nfe/NFeException.h"
#include "nfe/SituacaoNFe.h"

TNFeDANFeRL::TNFeDANFeRL()
{
    MargemSuperior = 0.7;
    MargemInferior = 0.7;
    MargemEsquerda = 0.7;
    MargemDireita = 0.7;
    CasasDecimais.Set_qCom(4);
    CasasDecimais.Set_vUnCom(4);
}

// In portrait the value is dropped, not remembered. The type starts as tiRetrato, so SetTipoDANFE
// must choose another one before true can take effect here.
void TNFeDANFeRL::SetExibirEAN(bool valor) { FExibirEAN = FTipoDANFE == tiRetrato ? false : valor; }

void TNFeDANFeRL::SetTipoDANFE(TpcnTipoImpressao valor)
{
    FTipoDANFE = valor;
    if (valor == tiRetrato)
        FExibirEAN = false;
}

void TNFeDANFeRL::ImprimirDANFE(TNFe*)
{
    throw ENFeException(QStringLiteral(
        "Impressão direta do DANFE não disponível nesta plataforma: gere o PDF e imprima-o pelo visualizador"));
}

void TNFeDANFeRL::ImprimirEVENTO(TNFe*) { NaoImplementado(QStringLiteral("Imprimir")); }
void TNFeDANFeRL::ImprimirEVENTOPDF(TNFe*) { NaoImplementado(QStringLiteral("ImprimirPDF")); }
void TNFeDANFeRL::ImprimirINUTILIZACAO(TNFe*) { NaoImplementado(QStringLiteral("Imprimir")); }
void TNFeDANFeRL::ImprimirINUTILIZACAOPDF(TNFe*) { NaoImplementado(QStringLiteral("ImprimirPDF")); }

void TNFeDANFeRL::ImprimirDANFEPDF(TNFe* NFe)
{
    // Cleared once per call and not per document, so the lists cover a whole batch.
    FAvisos.clear();
    arquivosGravados_.clear();
    cartasGravadas_.clear();
    if (NFe) {
        ExportarDocumento(*NFe);
        return;
    }
    TNFeComponent* componente = NFeComponent();
    if (!componente)
        throw ENFeException(QStringLiteral("Componente NF-e não associado ao DANFE."));
    // An exception from one document ends the loop; the files written before it stay listed in
    // arquivosGravados_.
    for (int i = 0; i < componente->NotasFiscais.Count(); ++i)
        ExportarDocumento(componente->NotasFiscais.Items(i).NFe);
}

void TNFeDANFeRL::ExportarDocumento(TNFe& NFe)
{
    // Landscape and simplified layouts are not part of this program: every choice prints the
    // portrait form, but a consumer invoice has a DANFE of its own.
    std::unique_ptr<TfrlDANFeRL> form;
    if (NFe.Ide.modelo == 65)
        form = std::make_unique<FormularioNFCe>(this);
    else
        form = std::make_unique<TfrlDANFeRLRetrato>(this);
    // The form reads the document while exporting, so the pointer has to be set before
    // ExportarPDF.
    form->FNFe = &NFe;
    form->UsarValoresFixosPDF();
    QString arquivo = NomeArquivoPDF(NFe);
    // Compares addresses, not contents: a name is taken only when it was recorded for a different
    // document object.
    const auto deOutro = [&](const QString& nome) {
        const auto usado = nomesUsados_.constFind(nome);
        return usado != nomesUsados_.constEnd() && *usado != &NFe;
    };
    if (deOutro(arquivo)) {
        // Drops ".pdf" and tries numbers from 2 until one is free: "X-nfe.pdf" becomes
        // "X-nfe-2.pdf", then "X-nfe-3.pdf".
        const QString base = arquivo.chopped(4);
        int n = 2;
        while (deOutro(base + QStringLiteral("-%1.pdf").arg(n)))
            ++n;
        const QString outro = base + QStringLiteral("-%1.pdf").arg(n);
        FAvisos << QStringLiteral("%1 já foi gravado por outro documento com a mesma chave; este foi gravado como %2")
                       .arg(QDir::toNativeSeparators(arquivo), QDir::toNativeSeparators(outro));
        arquivo = outro;
    }
    form->ExportarPDF(arquivo);
    // Recorded only after the export returned; if it throws, the name is not marked as used.
    nomesUsados_.insert(arquivo, &NFe);
    arquivosGravados_ << arquivo;
    FAvisos << form->Avisos;
    if (ImprimirCartaCorrecao) {
        const TEventoNFe carta = CartaCorrecaoDoDocumento(NFe);
        if (carta.nSeqEvento > 0)
            ExportarCarta(carta, &NFe);
    }
}

QString TNFeDANFeRL::ImprimirCartaCorrecaoPDF(const TEventoNFe& evento, const TNFe* NFe)
{
    FAvisos.clear();
    arquivosGravados_.clear();
    cartasGravadas_.clear();
    ExportarCarta(evento, NFe);
    // The list was emptied above and ExportarCarta either appends one name or throws, so there is
    // a last entry to return.
    return cartasGravadas_.constLast();
}

void TNFeDANFeRL::ExportarCarta(const TEventoNFe& evento, const TNFe* NFe)
{
    FormularioCartaCorrecao form(this, evento, NFe);
    const QString arquivo = NomeArquivoCarta(evento);
    form.ExportarPDF(arquivo);
    cartasGravadas_ << arquivo;
    FAvisos << form.Avisos;
}

QString TNFeDANFeRL::NomeArquivoCarta(const TEventoNFe& evento) const
{
    // The prefix added here is the one ChaveDoArquivoPDF removes, which leaves the event's key
    // itself untouched.
    return GetPathPDF() + ChaveDoArquivoPDF(QStringLiteral("NFe") + evento.chNFe) + QStringLiteral("-cce-%1.pdf").arg(evento.nSeqEvento);
}

QString TNFeDANFeRL::NomeArquivoPDF(const TNFe& NFe) const
{
    return GetPathPDF() + ChaveDoArquivoPDF(ChaveDoDocumento(NFe)) + QStringLiteral("-nfe.pdf");
}

QString ChaveDoArquivoPDF(const QString& ID)
{
    QString chave = ID;
    const qsizetype p = chave.indexOf(QLatin1String("NFe"), 0, Qt::CaseInsensitive);
    if (p >= 0)
        chave.remove(p, 3);
    // The identifier comes from the file being read: it must never name a place outside the
    // target folder, nor cut the path short.
    for (QChar& c : chave)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    // Runs after the separators were replaced: "NFe../a" loses its prefix, becomes ".._a" and ends
    // as "___a".
    chave.replace(QLatin1String(".."), QLatin1String("__"));
    return chave;
}
