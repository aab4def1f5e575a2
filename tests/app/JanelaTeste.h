/*
 * Gives the window tests a fixture whose main window talks to a recording double instead of real
 * dialogs and the desktop. A test queues answers in the double, opens the window with arguments,
 * drives it with synthetic key events, then compares the recorded texts and paths. The saved
 * settings are cleared around each test, so what one window remembers does not reach the next
 * test.
 */
#pragma once

// What the window's tests share: the application, a scripted stand-in for the dialogs and the
// desktop, and a window built with it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSettings>

#include <deque>
#include <optional>

#include "app/FrmMain.h"
#include "app/InteracaoUsuario.h"
#include "support/Fixtures.h"

namespace janelateste {


// Records what the window would have shown or opened; answers the dialogs from a script.
class InteracaoDeTeste : public InteracaoUsuario {
public:
    QStringList mensagens, erros, detalhes, confirmacoes, perguntas, abertos, pastasAbertas;
    QList<QStringList> listasDeNotas;
    // In these queues a nullopt entry plays the user cancelling that dialog; an empty queue gives
    // the same answer.
    std::deque<std::optional<QString>> escolhas;          // one file each
    std::deque<std::optional<QStringList>> listas;        // several files; used first
    std::deque<std::optional<QString>> pastas, destinos;
    // Not consumed by use: every call to escolherNota gets this same answer, nullopt until a test
    // sets it.
    std::optional<int> notaEscolhida;
    bool respostaConfirmacao = true, respostaPergunta = true, haVisualizador = true;
    // Where a file went: the texts said, whether the folder was offered; the answer, and
    // whether the desktop can show folders and showing one works.
    QStringList avisosGravados;
    QList<bool> pastaOferecida;
    bool verPasta = true, haMostradorDePastas = true, pastaAbre = true;

    void mensagem(QWidget*, const QString& texto) override { mensagens << texto; }
    void erro(QWidget*, const QString& texto, const QString& d) override
    {
        // Both lists grow together, so the same index gives an error and its detail.
        erros << texto;
        detalhes << d;
    }
    bool confirmar(QWidget*, const QString& texto) override
    {
        confirmacoes << texto;
        return respostaConfirmacao;
    }
    bool perguntar(QWidget*, const QString& texto) override
    {
        perguntas << texto;
        return respostaPergunta;
    }
    std::optional<int> escolherNota(QWidget*, const QStringList& notas) override
    {
        listasDeNotas << notas;
        return notaEscolhida;
    }
    bool abrirPasta(const QString& pasta) override
    {
        pastasAbertas << pasta;
        return pastaAbre;
    }
    bool podeAbrirPastas() override { return haMostradorDePastas; }
    bool avisarArquivoGravado(QWidget*, const QString& texto, bool oferecerPasta) override
    {
        avisosGravados << texto;
        pastaOferecida << oferecerPasta;
        // True only if the folder was offered: with oferecerPasta false the answer is false even
        // though verPasta starts as true.
        return oferecerPasta && verPasta;
    }
    std::optional<QStringList> escolherArquivos(QWidget*, const QString& filtro, const QString&) override
    {
        EXPECT_EQ(filtro, QStringLiteral("xml e zip (*.xml *.zip);;xml (*.xml)"));
        // A nullopt at the front of listas is returned as it is; escolhas is consulted only when
        // listas has no entries left.
        if (!listas.empty())
            return tirar(listas);
        const std::optional<QString> e = tirar(escolhas);
        return e ? std::optional<QStringList>(QStringList{*e}) : std::nullopt;
    }
    std::optional<QString> escolherPasta(QWidget*, const QString&, const QString&) override { return tirar(pastas); }
    std::optional<QString> escolherArquivoParaGravar(QWidget*, const QString&, const QString&) override
    {
        return tirar(destinos);
    }
    // Answers leave in the order they were queued. With {"a", nullopt} queued, the calls give "a",
    // then nullopt, then nullopt for as long as the queue stays empty.
    template <class T> static std::optional<T> tirar(std::deque<std::optional<T>>& fila)
    {
        if (fila.empty())
            return std::nullopt;
        // Copied before pop_front, which destroys the element that front() refers to.
        auto e = fila.front();
        fila.pop_front();
        return e;
    }
    bool abrirComProgramaAssociado(const QString& caminho) override
    {
        abertos << caminho;
        return haVisualizador;
    }
};

inline const QString DoisItens = testsupport::fixturePath(QStringLiteral("janela-dois-itens.xml"));
inline const QString SemNFe = testsupport::fixturePath(QStringLiteral("janela-sem-nfe.xml"));
inline const QString DuasNotas = testsupport::fixturePath(QStringLiteral("amostra-envinfe-2nfe-310.xml"));

// What the window remembers lives in the test-mode settings file: each test starts without it.
inline void esquecerConfiguracoes() { QSettings(QStringLiteral("leitor-ean"), QStringLiteral("leitor-ean")).clear(); }

class Janela : public ::testing::Test {
protected:
    void SetUp() override { esquecerConfiguracoes(); }
    void TearDown() override { esquecerConfiguracoes(); }
    void abrirCom(const QStringList& argumentos)
    {
        frm.definirArgumentos(argumentos);
        frm.show();
        // Delivers the events that show() left in the queue, so the test looks at the window after
        // they have been handled.
        QApplication::processEvents();
    }
    QString texto(const char* rotulo) { return frm.rotulo(QString::fromLatin1(rotulo))->text(); }
    void teclar(QWidget* w, int tecla, Qt::KeyboardModifiers mod, const QString& t = {})
    {
        QKeyEvent ev(QEvent::KeyPress, tecla, mod, t);
        // sendEvent delivers straight to w before returning, whatever has the focus, and does not
        // take ownership, so the event can live on the stack. No key release follows.
        QApplication::sendEvent(w, &ev);
    }
    int coluna(const char* titulo)
    {
        for (int c = 0; c < frm.cds_prod().colunas(); ++c)
            if (frm.cds_prod().coluna(c).titulo == QLatin1String(titulo))
                return c;
        // Does not stop the test: the caller goes on with -1.
        ADD_FAILURE() << "sem coluna " << titulo;
        return -1;
    }

    // Must stay above frm: members are built in declaration order and destroyed in reverse, so the
    // double exists for as long as the window holds its pointer.
    InteracaoDeTeste ui;
    TfrmMain frm{&ui};
};


} // namespace janelateste
