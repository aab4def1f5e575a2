#include "cli/JsonNFe.h"

#include <type_traits>

#include "nfe/NFe.h"
#include "nfe/VisitaCampos.h"

namespace {

// Writes each group the model describes as an object, each collection as an array of objects,
// and each field under its model name.
class EscritorJson : public VisitaCampos<EscritorJson> {
public:
    explicit EscritorJson(JsonWriter& j) : j_(j) {}

    template <class T>
    void campo(const char* nome, const T& valor)
    {
        // A coded field by its member's name, or by the code itself when its table lacks it.
        if constexpr (CampoCodificado<T>)
            j_.field(nome, NomeMembro(valor));
        else
            j_.field(nome, valor);
    }
    void data(const char* nome, TDateTime valor) { j_.fieldDate(nome, valor); }

    template <class Grupo>
    void grupo(const char* nome, const Grupo& g)
    {
        j_.key(nome);
        objeto(g);
    }

    template <class Colecao>
    void lista(const char* nome, const Colecao& colecao)
    {
        j_.key(nome);
        j_.beginArray();
        for (const auto& item : colecao)
            objeto(item);
        j_.endArray();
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
};

} // namespace

void escreverJson(JsonWriter& j, const TNFe& nfe)
{
    EscritorJson escritor(j);
    escritor.objeto(nfe);
}
