#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class DANFEJanela;
class InteracaoUsuario;
class NotaFiscal;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QWidget;
namespace lote {
struct Lote;
struct NotaLote;
}

// The window's printing: the DANFE of the invoice shown into the first folder that takes it, or
// of every invoice of a batch into a folder the user chose; then where it went, said so that the
// path can be copied and its folder opened. It reports through the window's status bar, running
// bar and cancel button, and asks through the window's interaction object.
class ImpressaoJanela {
public:
    ImpressaoJanela(InteracaoUsuario& interacao, QWidget* janela, QStatusBar* barra, QProgressBar* progresso,
                    QPushButton* cancelar);

    // The folders the DANFE may go to, in order of preference.
    void definirPastas(const QStringList& pastas) { pastas_ = pastas; }
    const QStringList& pastas() const { return pastas_; }

    // A document of the file open, through the window's renderer; the PDF's path.
    QString imprimirDocumento(NotaFiscal& nota, DANFEJanela& danfe);
    // An invoice of a batch, printed as the window prints a file of its own.
    QString imprimirNotaDoLote(const lote::NotaLote& nota);
    // Every invoice of a batch into `pasta`, the window answering between one and the next;
    // returns the files written.
    QStringList imprimirTodas(const lote::Lote& lote, const QString& pasta);
    // Stops imprimirTodas after the DANFE under way.
    void cancelar() { cancelado_ = true; }

    // Says where a DANFE went: opened with the desktop's viewer, or else a message with its path
    // (selectable) offering its folder; warnings of what could not be printed as the document
    // has it come first.
    void avisarPdf(const QString& caminho, const QStringList& avisos, const QStringList& cartas = {});

private:
    QString pastaDoPdf() const;

    InteracaoUsuario& interacao_;
    QWidget* janela_;
    QStatusBar* barra_;
    QProgressBar* progresso_;
    QPushButton* botaoCancelar_;
    QStringList pastas_;
    bool cancelado_ = false;
};
