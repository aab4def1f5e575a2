#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "dados/TextoErro.h"

class QWidget;

// The title of the program, of its message boxes and of its error boxes.
extern const QString TituloAplicacao;

// Everything the window asks of the person in front of it or of the desktop: message boxes,
// the error box, questions, the open dialog, the invoice chooser and the desktop's viewer.
// Tests replace it so nothing blocks and nothing is opened.
class InteracaoUsuario {
public:
    virtual ~InteracaoUsuario() = default;

    // Plain message: no icon, one OK button, the application title.
    virtual void mensagem(QWidget* pai, const QString& texto);
    // The error box: error icon, OK, the application title; the details, when there are any,
    // behind the box's "details" button.
    virtual void erro(QWidget* pai, const QString& texto, const QString& detalhes = {});
    // "Delete record?" with OK and Cancel; true on OK.
    virtual bool confirmar(QWidget* pai, const QString& texto);
    // A yes/no question; true on yes.
    virtual bool perguntar(QWidget* pai, const QString& texto);
    // The open dialog, taking one file or several; the chosen files when the user confirmed.
    virtual std::optional<QStringList> escolherArquivos(QWidget* pai, const QString& filtro, const QString& pasta);
    // A folder: to open (`titulo` says what for) or to write into.
    virtual std::optional<QString> escolherPasta(QWidget* pai, const QString& titulo, const QString& pasta);
    // The save dialog; the file to write when the user confirmed one.
    virtual std::optional<QString> escolherArquivoParaGravar(QWidget* pai, const QString& filtro, const QString& sugestao);
    // One of several invoices of a file; nothing when the user cancelled.
    virtual std::optional<int> escolherNota(QWidget* pai, const QStringList& notas);
    // Opens a file with the desktop's program for its type; false when there is none to start.
    virtual bool abrirComProgramaAssociado(const QString& caminho);
    // Shows a folder in the desktop's file manager; false when that could not be started.
    virtual bool abrirPasta(const QString& pasta);
    // Whether the desktop has a way to show a folder at all.
    virtual bool podeAbrirPastas();
    // Where a file went: the text can be selected and copied; with `oferecerPasta`, a button
    // "Abrir a pasta" beside OK. True when the user chose to see the folder.
    virtual bool avisarArquivoGravado(QWidget* pai, const QString& texto, bool oferecerPasta);
};
