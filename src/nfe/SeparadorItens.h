#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Finds the det groups of a document on its markup, in one forward walk: a start tag «<det»
// (followed by a blank, '>' or '/') opens an item and the next «</det>» closes it. Comments,
// CDATA sections and processing instructions are skipped whole, and the walk runs on the text
// before its entities are decoded, so neither a description holding «&lt;/det&gt;» nor a comment
// holding «</det>» can end an item early. A stray «</det>» outside an item is ignored.
class SeparadorItens {
public:
    struct Trecho {
        qsizetype de = 0;   // the item's «<det»
        qsizetype ate = 0;  // just past its «</det>» (or its «/>» when it is empty)
    };

    explicit SeparadorItens(QByteArrayView documento);

    const QList<Trecho>& itens() const { return itens_; }
    // An item that could not be cut (its «</det>» missing, or another item starting before it):
    // empty when every item was cut. Names the item by its nItem, or by its place when it has none.
    const QString& erro() const { return erro_; }

    // The item's text as the reader takes it: CR LF pairs removed (a lone CR stays).
    static QByteArray semCRLF(QByteArrayView item);
    // The texts of the items of `documento`, each through semCRLF.
    static QList<QByteArray> textos(QByteArrayView documento, const QList<Trecho>& itens);

private:
    void falhar(QByteArrayView documento, qsizetype inicioDoItem);

    QList<Trecho> itens_;
    QString erro_;
};
