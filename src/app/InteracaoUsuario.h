#pragma once

#include <QString>

#include <optional>

#include "app/dados/TextoErro.h"

class QWidget;

// The title of the program, of its message boxes and of its error boxes.
extern const QString TituloAplicacao;

// Everything the window asks of the person in front of it or of the desktop: message boxes,
// the error box, the delete confirmation, the open dialog and the PDF viewer. Tests replace it
// so nothing blocks and nothing is opened.
class InteracaoUsuario {
public:
    virtual ~InteracaoUsuario() = default;

    // Plain message: no icon, one OK button, the application title.
    virtual void mensagem(QWidget* pai, const QString& texto);
    // The error box: error icon, OK, the application title.
    virtual void erro(QWidget* pai, const QString& texto);
    // "Delete record?" with OK and Cancel; true on OK.
    virtual bool confirmar(QWidget* pai, const QString& texto);
    // The open dialog; the chosen file when the user confirmed one.
    virtual std::optional<QString> escolherArquivo(QWidget* pai, const QString& filtro, const QString& pasta);
    // Opens a file with the desktop's associated program; the answer is not consulted.
    virtual void abrirComProgramaAssociado(const QString& caminho);
};
