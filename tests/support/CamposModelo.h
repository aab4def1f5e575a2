/*
 * Flattens a model object into a map by letting the object describe itself: camposDe hands a fresh
 * visitor to the object's campos, which calls back for values, groups and lists. prefixo_ is the
 * shared state, holding the path down to the current level, so each descent must put it back
 * before returning.
 */
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <type_traits>

#include "nfe/ConversaoNFe.h"
#include "nfe/VisitaCampos.h"
#include "util/Currency.h"
#include "util/DateTime.h"

namespace testsupport {

// Every field of a model object as path -> text ("Ide.nNF" -> "1", "Det[0].Prod.cProd" -> "X",
// "Det.Count" -> "1"), taken from the model's own description: tests compare whole models, or
// pick fields by path, without listing the fields again.
class CamposModelo : public VisitaCampos<CamposModelo> {
public:
    QMap<QString, QString> valores;

    template <class T>
    void campo(const char* nome, const T& valor)
    {
        // The type picks the branch at compile time. Floating-point values get 17 significant
        // digits, enough for two different doubles never to give the same text: 0.1 becomes
        // "0.10000000000000001".
        if constexpr (CampoCodificado<T>)
            guardar(nome, QString(NomeMembro(valor)));
        else if constexpr (std::is_same_v<T, QString>)
            guardar(nome, valor);
        else if constexpr (std::is_same_v<T, QStringList>)
            guardar(nome, valor.join(QLatin1Char('|')));
        else if constexpr (std::is_same_v<T, Currency>)
            guardar(nome, valor.toPlainString());
        else if constexpr (std::is_floating_point_v<T>)
            guardar(nome, QString::number(valor, 'g', 17));
        else
            guardar(nome, QString::number(valor));
    }
    void data(const char* nome, TDateTime valor) { guardar(nome, util::isoDateTime(valor)); }

    template <class Grupo>
    void grupo(const char* nome, const Grupo& g)
    {
        const QString antes = prefixo_;
        prefixo_ += QLatin1String(nome) + QLatin1Char('.');
        g.campos(*this);
        prefixo_ = antes;
    }

    template <class Colecao>
    void lista(const char* nome, const Colecao& colecao)
    {
        const QString antes = prefixo_;
        int i = 0;
        for (const auto& item : colecao) {
            prefixo_ = antes + QLatin1String(nome) + QStringLiteral("[%1].").arg(i++);
            item.campos(*this);
        }
        prefixo_ = antes;
        // Written after the prefix is restored, so the count belongs to the enclosing object. An
        // empty list still leaves a "Count" of "0".
        guardar((QLatin1String(nome) + QLatin1String(".Count")).toLatin1().constData(), QString::number(i));
    }

private:
    void guardar(const char* nome, const QString& texto) { valores.insert(prefixo_ + QLatin1String(nome), texto); }
    QString prefixo_;
};

template <class Grupo>
QMap<QString, QString> camposDe(const Grupo& g)
{
    CamposModelo c;
    g.campos(c);
    return c.valores;
}

} // namespace testsupport
