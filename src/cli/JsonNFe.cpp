#include "cli/JsonNFe.h"

#include <type_traits>

#include "nfe/NFe.h"
#include "nfe/VisitaCampos.h"

namespace {

// Nothing to say: what the compact form leaves out.
bool vazio(const QString& v) { return v.isEmpty(); }
bool vazio(const QStringList& v) { return v.isEmpty(); }
bool vazio(int v) { return v == 0; }
bool vazio(bool v) { return !v; }
bool vazio(double v) { return v == 0; }
bool vazio(Currency v) { return v.isZero(); }

// Writes each group the model describes as an object, each collection as an array of objects,
// and each field under its model name.
class EscritorJson : public VisitaCampos<EscritorJson> {
public:
    EscritorJson(JsonWriter& j, bool compacto) : j_(j), compacto_(compacto) {}

    template <class T>
    void campo(const char* nome, const T& valor)
    {
        // A coded field by its member's name, or by the code itself when its table lacks it.
        if constexpr (CampoCodificado<T>) {
            j_.field(nome, NomeMembro(valor));
        } else {
            if (compacto_ && vazio(valor))
                return;
            j_.field(nome, valor);
        }
    }
    void data(const char* nome, TDateTime valor)
    {
        if (compacto_ && valor == 0)
            return;
        j_.fieldDate(nome, valor);
    }

    template <class Grupo>
    void grupo(const char* nome, const Grupo& g)
    {
        if (!compacto_) {
            j_.key(nome);
            objeto(g);
            return;
        }
        j_.beginObjectIfFilled(nome);
        g.campos(*this);
        j_.endObjectIfOpened();
    }

    template <class Colecao>
    void lista(const char* nome, const Colecao& colecao)
    {
        if (!compacto_) {
            j_.key(nome);
            j_.beginArray();
            for (const auto& item : colecao)
                objeto(item);
            j_.endArray();
            return;
        }
        // Every item stays, even one left empty: its place in the collection is its number.
        j_.beginArrayIfFilled(nome);
        for (const auto& item : colecao)
            objeto(item);
        j_.endArrayIfOpened();
    }

    template <class Grupo>
    void objeto(const Grupo& g)
    {
        j_.beginObject();
        g.campos(*this);
        j_.endObject();
    }

private:
    JsonWriter& j_;
    bool compacto_;
};

} // namespace

void escreverJson(JsonWriter& j, const TNFe& nfe, bool compacto)
{
    EscritorJson escritor(j, compacto);
    escritor.objeto(nfe);
}
