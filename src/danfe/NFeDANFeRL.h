#pragma once

// The base DANFE report form: the report, the document it prints and the copy of the
// renderer's settings it reads. Layouts derive from it and build their
// bands in their constructor.

#include <QString>
#include <QStringList>

#include <memory>

#include "danfe/NFeDANFEClass.h"
#include "report/Report.h"

class TNFe;
class TNFeDANFeRL;

namespace report {
class Memo;
}

class TfrlDANFeRL {
public:
    explicit TfrlDANFeRL(TNFeDANFeRL* AOwner);
    virtual ~TfrlDANFeRL();
    TfrlDANFeRL(const TfrlDANFeRL&) = delete;
    TfrlDANFeRL& operator=(const TfrlDANFeRL&) = delete;

    // The renderer that owns the form.
    TNFeDANFeRL& Owner() const { return *FOwner; }

    // Takes the renderer's settings again (they are taken once when the form is made).
    void CopiarConfiguracoes(const TNFeDANFeRL& r);
    // The PDF road prints with its fixed logo size and indents instead of the renderer's.
    void UsarValoresFixosPDF();

    // The export: document information, preparation of every page, and the PDF file, which
    // replaces an older one only once it has been written whole.
    void ExportarPDF(const QString& AFile);
    // Runs the layout on every page without writing anything (tests, previews).
    const report::PreparedReport& Preparar();
    // What the last export could not print as the document has it, one line each, for the
    // user (characters no installed font has).
    QStringList Avisos;

    // Separator of the specific item details.
    QString QuebraLinha() const;
    // The discount, or its percentage of the product value when percentages are printed.
    double ManterDesPro(double dvDesc, double dvProd) const;
    // The setting, or the document itself when its protocol or an event says it was cancelled.
    bool Cancelada() const;

    report::Report RLNFe;
    TNFe* FNFe = nullptr;

    // The settings this export reads: the renderer's, taken when the form is made.
    TConfiguracaoDANFE Config;

    // Working values of the layout.
    int iLimiteLinhas = 0;
    int iLinhasUtilizadas = 0;
    int iLimiteCaracteresLinha = 0;
    int iLimiteCaracteresContinuacao = 0;
    int iQuantItens = 0;
    int q = 0;
    // Pixels by which left-aligned data fields are narrowed: 10 on the PDF road.
    int vAuxDiferencaPDF = 0;

    // Additional information: cutting into lines and the texts of the groups.
    void InsereLinhas(const QString& sTexto, int iLimCaracteres, report::Memo* rMemo);
    static int BuscaDireita(QChar Busca, const QString& Text);
    QString ManterDocreferenciados() const;
    QString ManterInfAdFisco() const;
    QString ManterObsFisco() const;
    QString ManterProcreferenciado() const;
    QString ManterInfContr() const;
    QString ManterInfCompl() const;

protected:
    // The PDF's title, keywords, author and creator.
    virtual void PreencherInformacoesDocumento();

private:
    TNFeDANFeRL* FOwner;
};
